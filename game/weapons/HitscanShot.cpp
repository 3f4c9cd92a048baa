/*
 * Resolves one instant shot along the camera's forward axis for the gun component that passes
 * itself in. Ready has to return true before Fire runs, because Fire uses the camera without
 * testing it. Fire casts the scattered ray, damages and marks what it struck, then adds the muzzle
 * flash and camera shake even on a miss. A missing effect reference is reported and skipped, so
 * the rest of the shot still happens.
 */
#include "game/weapons/HitscanShot.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/MissingReference.h"
#include "game/enemies/ShootingAi.h"
#include "game/run/CamShake.h"

namespace game {

bool HitscanShot::Ready(const engine::Component& gun) const {
    if (!fpsCam) {
        ReportMissing(gun, "fpsCam");
        return false;
    }
    if (spread < 0.0f) {
        // Once per gun and value: a held trigger asks every frame.
        static std::unordered_set<std::string> reported;
        // The finished line is its own key in the set, so changing spread from -1 to -2 logs again
        // while a repeat of -1 stays silent.
        std::string line = fmt::format("{} on \"{}\": spread is {}; it cannot be negative",
                                       gun.type() ? gun.type()->name : "gun",
                                       engine::World::PathOf(gun.gameObject()), spread);
        if (reported.insert(line).second) engine::LogError(line);
        return false;
    }
    return true;
}

void HitscanShot::Fire(const engine::Component& gun, engine::RaycastHit& rayHit) const {
    // The forward vector has length 1, so a spread of 0.1 turns the aim by at most about 6 degrees
    // per axis, whatever the distance.
    const float x = engine::Random::Range(-spread, spread);
    const float y = engine::Random::Range(-spread, spread);
    // Spread goes onto the world's x and y, not the camera's own right and up.
    const engine::Vector3 direction = fpsCam->transform().forward() + engine::Vector3(x, y, 0.0f);
    // A miss must not leave the previous shot's hit in the caller's variable.
    rayHit = {};
    // The length is tested first because a zero vector cannot be normalised: forward (1, 0, 0)
    // with x = -1 and y = 0 cancels out.
    const bool hit =
        glm::length(direction) > 0.0f &&
        engine::Physics::Raycast(fpsCam->transform().position(), glm::normalize(direction), rayHit,
                                 range, whatIsEnemy.value);
    engine::World& world = engine::World::current();
    if (hit) {
        engine::GameObject& struck = rayHit.collider->gameObject();
        engine::Log(struck.name());
        if (struck.CompareTag("Enemy")) {
            if (auto* humanoid = struck.GetComponent<ShootingAi>()) {
                humanoid->TakeDamage(damage);
            } else {
                engine::LogError(fmt::format("{}: \"{}\" is tagged Enemy but has no ShootingAi",
                                             gun.gameObject().name(),
                                             engine::World::PathOf(struck)));
            }
        }
        if (bulletHoleGraphic) {
            world.Instantiate(*bulletHoleGraphic, rayHit.point,
                              engine::math::Euler(0.0f, 180.0f, 0.0f));
        } else {
            ReportMissing(gun, "bulletHoleGraphic");
        }
    }
    if (muzzleFlash && attackPoint) {
        world.Instantiate(*muzzleFlash, attackPoint->position(), engine::math::kIdentity);
    } else {
        // With both references unset, only muzzleFlash is named.
        ReportMissing(gun, muzzleFlash ? "attackPoint" : "muzzleFlash");
    }
    if (camShake)
        camShake->StartCoroutine(camShake->Shake(camShakeDuration, camShakeMagnitude));
    else
        ReportMissing(gun, "camShake");
}

}  // namespace game
