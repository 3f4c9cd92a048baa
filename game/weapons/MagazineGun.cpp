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
    shooting = allowButtonHold ? Input::GetMouseButton(0) : Input::GetMouseButtonDown(0);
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
