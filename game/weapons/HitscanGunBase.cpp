/*
 * Runs the firing cycle of a hitscan gun. A trigger pull sets the burst count and fires the first
 * shot; each shot then queues the next by a delayed call straight to Shoot, without reading the
 * trigger again.
 */
#include "game/weapons/HitscanGunBase.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/run/CamShake.h"
#include "game/weapons/HitscanShot.h"

namespace game {

void HitscanGunBase::ArmAndCheck() {
    Arm();
    if (magazineSize <= 0) {
        engine::LogError(fmt::format("{} on \"{}\": magazineSize is {}; the gun cannot fire",
                                     type() ? type()->name : "gun",
                                     engine::World::PathOf(gameObject()), magazineSize));
    }
}

void HitscanGunBase::MyInput() {
    ReadInput();
    if (TriggerPulled() && bulletsLeft > 0) {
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
    // Returning here spends no bullet, leaves the gate as it was and queues nothing, which also
    // ends a burst.
    if (!shot.Ready(*this)) return;
    readyToShoot = false;
    shot.Fire(*this, rayHit);
    bulletsLeft--;
    bulletsShot--;
    ScheduleShotReset();
    // With bulletsPerTap 3 and 2 bullets left, the second shot leaves bulletsShot 1 but
    // bulletsLeft 0, so the burst stops.
    if (bulletsShot > 0 && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

}  // namespace game
