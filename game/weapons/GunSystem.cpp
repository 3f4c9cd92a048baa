#include "game/weapons/GunSystem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Text.h"
#include "game/run/CamShake.h"

namespace game {

IRONWAY_COMPONENT(GunSystem) {
    SharedFields<GunSystem> shared(r);
    HitscanGunBase::DescribeLeadingFields(shared);
    shared.field("attackPoint", &GunSystem::attackPoint);
    shared.field("whatIsEnemy", &GunSystem::whatIsEnemy);
    shared.field("muzzleFlash", &GunSystem::muzzleFlash);
    shared.field("bulletHoleGraphic", &GunSystem::bulletHoleGraphic);
    HitscanGunBase::DescribeTrailingFields(shared);
    shared.method("Shoot", &GunSystem::Shoot);
    r.method("ResetShot", &GunSystem::ResetShot);
    shared.method("Reload", &GunSystem::Reload);
    r.method("ReloadFinished", &GunSystem::ReloadFinished);
}

void GunSystem::Awake() {
    ArmAndCheck();
}

void GunSystem::Update() {
    MyInput();
    // A label is optional here.
    if (!text) return;
    // Counted in trigger pulls; a gun with no burst length shows its bullets.
    const int perTap = bulletsPerTap != 0 ? bulletsPerTap : 1;
    text->text = fmt::format("{} / {}", bulletsLeft / perTap, magazineSize / perTap);
}

// Every shot schedules its own reset, so a burst leaves one pending per shot.
void GunSystem::ScheduleShotReset() {
    Invoke("ResetShot", timeBetweenShooting);
}

void GunSystem::ResetShot() {
    readyToShoot = true;
}

void GunSystem::ReloadFinished() {
    RefillMagazine();
}

}  // namespace game
