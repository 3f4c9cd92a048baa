#include "game/weapons/GunSystem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Text.h"
#include "game/run/CamShake.h"
#include "game/weapons/HitscanShot.h"
#include "kits/touch/Input.h"

namespace game {

IRONWAY_COMPONENT(GunSystem) {
    r.field("damage", &GunSystem::damage);
    r.field("timeBetweenShooting", &GunSystem::timeBetweenShooting);
    r.field("spread", &GunSystem::spread);
    r.field("range", &GunSystem::range);
    r.field("reloadTime", &GunSystem::reloadTime);
    r.field("timeBetweenShots", &GunSystem::timeBetweenShots);
    r.field("magazineSize", &GunSystem::magazineSize);
    r.field("bulletsPerTap", &GunSystem::bulletsPerTap);
    r.field("allowButtonHold", &GunSystem::allowButtonHold);
    r.field("bulletsLeft", &GunSystem::bulletsLeft);
    r.field("bulletsShot", &GunSystem::bulletsShot);
    r.field("shooting", &GunSystem::shooting);
    r.field("readyToShoot", &GunSystem::readyToShoot);
    r.field("reloading", &GunSystem::reloading);
    r.field("fpsCam", &GunSystem::fpsCam);
    r.field("attackPoint", &GunSystem::attackPoint);
    r.field("whatIsEnemy", &GunSystem::whatIsEnemy);
    r.field("muzzleFlash", &GunSystem::muzzleFlash);
    r.field("bulletHoleGraphic", &GunSystem::bulletHoleGraphic);
    r.field("camShake", &GunSystem::camShake);
    r.field("camShakeMagnitude", &GunSystem::camShakeMagnitude);
    r.field("camShakeDuration", &GunSystem::camShakeDuration);
    r.field("text", &GunSystem::text);
    r.method("Shoot", &GunSystem::Shoot);
    r.method("ResetShot", &GunSystem::ResetShot);
    r.method("Reload", &GunSystem::Reload);
    r.method("ReloadFinished", &GunSystem::ReloadFinished);
}

void GunSystem::Awake() {
    readyToShoot = true;
    bulletsLeft = magazineSize;
    if (magazineSize <= 0) {
        engine::LogError(fmt::format("GunSystem on \"{}\": magazineSize is {}; the gun cannot fire",
                                     engine::World::PathOf(gameObject()), magazineSize));
    }
}

void GunSystem::Update() {
    MyInput();
    if (!text) return;
    // Counted in trigger pulls; a gun with no burst length shows its bullets.
    const int perTap = bulletsPerTap != 0 ? bulletsPerTap : 1;
    text->text = fmt::format("{} / {}", bulletsLeft / perTap, magazineSize / perTap);
}

void GunSystem::MyInput() {
    shooting =
        allowButtonHold ? touch::Input::GetMouseButton(0) : touch::Input::GetMouseButtonDown(0);
    if (touch::Input::GetKeyDown(touch::KeyCode::R) && bulletsLeft < magazineSize && !reloading) {
        Reload();
    }
    if (readyToShoot && shooting && !reloading && bulletsLeft > 0) {
        bulletsShot = bulletsPerTap;
        Shoot();
    }
}

void GunSystem::Shoot() {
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
    // Every shot schedules its own reset.
    Invoke("ResetShot", timeBetweenShooting);
    if (bulletsShot > 0 && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

void GunSystem::ResetShot() {
    readyToShoot = true;
}

void GunSystem::Reload() {
    reloading = true;
    Invoke("ReloadFinished", reloadTime);
}

void GunSystem::ReloadFinished() {
    bulletsLeft = magazineSize;
    reloading = false;
}

}  // namespace game
