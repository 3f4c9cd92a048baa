#include "game/weapons/MagazineGun.h"

#include "kits/touch/Input.h"

namespace game {

using touch::Input;
using touch::KeyCode;

void MagazineGun::Arm() {
    readyToShoot = true;
    bulletsLeft = magazineSize;
}

void MagazineGun::ReadInput() {
    // The fire action, on whatever the player bound it to (the left mouse button at first).
    shooting = allowButtonHold ? Input::GetAction(touch::ControlAction::Fire)
                               : Input::GetActionDown(touch::ControlAction::Fire);
    if (Input::GetKeyDown(KeyCode::R) && bulletsLeft < magazineSize && !reloading) Reload();
}

void MagazineGun::Reload() {
    reloading = true;
    Invoke(ReloadCompletion(), reloadTime);
}

void MagazineGun::RefillMagazine() {
    bulletsLeft = magazineSize;
    reloading = false;
}

}  // namespace game
