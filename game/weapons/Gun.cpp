#include "game/weapons/Gun.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Text.h"
#include "game/run/CamShake.h"
#include "game/run/MissingReference.h"
#include "game/weapons/HitscanShot.h"
#include "kits/touch/Input.h"

namespace game {

IRONWAY_COMPONENT(Gun) {
    r.field("damage", &Gun::damage);
    r.field("timeBetweenShooting", &Gun::timeBetweenShooting);
    r.field("spread", &Gun::spread);
    r.field("range", &Gun::range);
    r.field("reloadTime", &Gun::reloadTime);
    r.field("timeBetweenShots", &Gun::timeBetweenShots);
    r.field("magazineSize", &Gun::magazineSize);
    r.field("bulletsPerTap", &Gun::bulletsPerTap);
    r.field("allowButtonHold", &Gun::allowButtonHold);
    r.field("bulletsLeft", &Gun::bulletsLeft);
    r.field("bulletsShot", &Gun::bulletsShot);
    r.field("shooting", &Gun::shooting);
    r.field("readyToShoot", &Gun::readyToShoot);
    r.field("reloading", &Gun::reloading);
    r.field("fpsCam", &Gun::fpsCam);
    r.field("muzzleFlash", &Gun::muzzleFlash);
    r.field("bulletHoleGraphic", &Gun::bulletHoleGraphic);
    r.field("attackPoint", &Gun::attackPoint);
    r.field("whatIsEnemy", &Gun::whatIsEnemy);
    r.field("camShake", &Gun::camShake);
    r.field("camShakeMagnitude", &Gun::camShakeMagnitude);
    r.field("camShakeDuration", &Gun::camShakeDuration);
    r.field("text", &Gun::text);
    r.field("allowInvoke", &Gun::allowInvoke);
    r.method("Shoot", &Gun::Shoot);
    r.method("ShotReset", &Gun::ShotReset);
    r.method("Reload", &Gun::Reload);
    r.method("ReloadingFinished", &Gun::ReloadingFinished);
}

void Gun::Start() {
    readyToShoot = true;
    bulletsLeft = magazineSize;
    if (magazineSize <= 0) {
        engine::LogError(fmt::format("Gun on \"{}\": magazineSize is {}; the gun cannot fire",
                                     engine::World::PathOf(gameObject()), magazineSize));
    }
}

void Gun::Update() {
    MyInput();
    if (text)
        text->text = fmt::format("{} / {}", bulletsLeft, magazineSize);
    else
        ReportMissing(*this, "text");
}

void Gun::MyInput() {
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

void Gun::Shoot() {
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
    if (allowInvoke) {
        Invoke("ShotReset", timeBetweenShooting);
        allowInvoke = false;
    }
    if (bulletsShot > 0 && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

void Gun::ShotReset() {
    readyToShoot = true;
    allowInvoke = true;
}

void Gun::Reload() {
    reloading = true;
    Invoke("ReloadingFinished", reloadTime);
}

void Gun::ReloadingFinished() {
    bulletsLeft = magazineSize;
    reloading = false;
}

}  // namespace game
