/*
 * Each frame the gun copies isAttacking from the ShootingAi on the enemy's object, and fires if
 * that is set, the last interval is over, rounds are left and no reload is running. A shot is one
 * ray from the gun's own position along the enemy's forward, followed by a delayed ShotReset that
 * allows the next. Reload is entered from outside, and its delayed second half refills the
 * magazine.
 */
#include "game/enemies/EnemyGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/MissingReference.h"
#include "game/enemies/ShootingAi.h"
#include "game/player/playerMovement.h"
#include "kits/fpskit/FPSPlayer.h"

namespace game {

IRONWAY_COMPONENT(EnemyGun) {
    r.field("damage", &EnemyGun::damage);
    r.field("timeBetweenShooting", &EnemyGun::timeBetweenShooting);
    r.field("spread", &EnemyGun::spread);
    r.field("range", &EnemyGun::range);
    r.field("reloadTime", &EnemyGun::reloadTime);
    r.field("magazineSize", &EnemyGun::magazineSize);
    r.field("bulletsLeft", &EnemyGun::bulletsLeft);
    r.field("shooting", &EnemyGun::shooting);
    r.field("readyToShoot", &EnemyGun::readyToShoot);
    r.field("reloading", &EnemyGun::reloading);
    r.field("enemy", &EnemyGun::enemy);
    r.field("attackPos", &EnemyGun::attackPos);
    r.field("muzzleFlash", &EnemyGun::muzzleFlash);
    r.field("whatIsPlayer", &EnemyGun::whatIsPlayer);
    r.method("Reload", &EnemyGun::Reload);
    r.method("ReloadingFinished", &EnemyGun::ReloadingFinished);
    r.method("ShotReset", &EnemyGun::ShotReset);
}

void EnemyGun::Start() {
    readyToShoot = true;
    bulletsLeft = magazineSize;
}

void EnemyGun::Update() {
    // Looked up anew each frame, so pointing enemy at another object takes effect at once.
    ShootingAi* owner = enemy ? enemy->gameObject().GetComponent<ShootingAi>() : nullptr;
    if (!owner) {
        ReportMissing(*this, "enemy (its ShootingAi)");
        return;
    }
    shooting = owner->isAttacking;
    if (shooting && readyToShoot && bulletsLeft > 0 && !reloading) Shoot();
}

// Runs only after Update has found the owner, which is why enemy is used here without a test.
void EnemyGun::Shoot() {
    readyToShoot = false;
    // Cleared first so that a miss does not leave the previous shot's hit behind.
    rayHit = {};
    // The shot stops at the first solid in its way (the train, a wall, the ground, another
    // enemy), as the player's own shots do; it hurts only when that is the player.
    if (engine::Physics::Raycast(transform().position(), enemy->forward(), rayHit, range,
                                 engine::kDefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Ignore) &&
        whatIsPlayer.Contains(rayHit.collider->gameObject().layer())) {
        // The body that was hit, as the player is one body over several colliders.
        engine::GameObject& hit = rayHit.transform()->gameObject();
        // A body on a hurt layer but without playerMovement takes no damage, though the round is
        // still spent.
        if (hit.GetComponent<playerMovement>()) {
            engine::Log(hit.name());
            // The shot hurts the on-foot player by the gun's damage.
            if (auto* target = hit.GetComponent<fpskit::FPSPlayer>()) {
                target->ApplyDamage(static_cast<float>(damage), &enemy->gameObject());
            }
        }
    }
    // Hit or miss, each shot costs a round. At the defaults of 10 rounds and 0.5 s, steady fire
    // empties the magazine in about 4.5 s, from the first shot to the tenth.
    bulletsLeft -= 1;
    if (muzzleFlash && attackPos) {
        engine::Instantiate(*muzzleFlash, attackPos->position(), engine::math::kIdentity);
    } else {
        ReportMissing(*this, !muzzleFlash ? "muzzleFlash" : "attackPos");
    }
    Invoke("ShotReset", timeBetweenShooting);
}

void EnemyGun::ShotReset() {
    readyToShoot = true;
}

void EnemyGun::Reload() {
    // Raised before the wait so that Update holds fire until ReloadingFinished lowers it.
    reloading = true;
    Invoke("ReloadingFinished", reloadTime);
}

void EnemyGun::ReloadingFinished() {
    // The count is set, not added to: with 3 of 10 rounds left, a reload still ends at 10.
    bulletsLeft = magazineSize;
    reloading = false;
}

}  // namespace game
