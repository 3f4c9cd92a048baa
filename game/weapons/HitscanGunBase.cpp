#include "game/weapons/HitscanGunBase.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/run/CamShake.h"
#include "game/weapons/HitscanShot.h"
#include "kits/touch/Input.h"

namespace game {

void HitscanGunBase::Arm() {
    readyToShoot = true;
    bulletsLeft = magazineSize;
    if (magazineSize <= 0) {
        engine::LogError(fmt::format("{} on \"{}\": magazineSize is {}; the gun cannot fire",
                                     type() ? type()->name : "gun",
                                     engine::World::PathOf(gameObject()), magazineSize));
    }
}

void HitscanGunBase::MyInput() {
    shooting =
        allowButtonHold ? touch::Input::GetMouseButton(0) : touch::Input::GetMouseButtonDown(0);
    // Reload is looked at first: R and the trigger in one frame reload and fire nothing.
    if (touch::Input::GetKeyDown(touch::KeyCode::R) && bulletsLeft < magazineSize && !reloading) {
        Reload();
    }
    if (readyToShoot && shooting && !reloading && bulletsLeft > 0) {
        bulletsShot = bulletsPerTap;
        Shoot();
    }
}

void HitscanGunBase::Shoot() {
    HitscanShot shot{fpsCam.get(),
                     spread,
                     range,
                     damage,
                     whatIsEnemy,
                     bulletHoleGraphic.get(),
                     muzzleFlash.get(),
                     attackPoint.get(),
                     camShake.get(),
                     camShakeDuration,
                     camShakeMagnitude};
    if (!shot.Ready(*this)) return;
    readyToShoot = false;
    shot.Fire(*this, rayHit);
    bulletsLeft--;
    bulletsShot--;
    ScheduleShotReset();
    if (bulletsShot > 0 && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

void HitscanGunBase::Reload() {
    reloading = true;
    Invoke(ReloadCompletion(), reloadTime);
}

void HitscanGunBase::RefillMagazine() {
    bulletsLeft = magazineSize;
    reloading = false;
}

}  // namespace game
