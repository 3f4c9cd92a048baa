/*
 * Provides the stateless steps behind a projectile shot: finding the aimed-at point, spawning and
 * pushing the projectile, and formatting the ammunition count. It also builds a bouncy surface and
 * puts it on a projectile's sphere collider. Unusable templates or projectiles are reported
 * against the component that asked.
 */
#include "game/weapons/ProjectileLaunch.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

using engine::Vector3;

// The guns aim from the muzzle to this point, which makes up for the muzzle sitting beside the
// camera.
Vector3 AimPoint(const engine::Camera& camera) {
    engine::Ray ray = camera.ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity,
                                 engine::kDefaultRaycastLayers))
        return hit.point;
    return ray.GetPoint(kSkyAimDistance);
}

engine::GameObject* LaunchProjectile(const engine::Component& gun, const engine::GameObject& bullet,
                                     const Vector3& from, const Vector3& direction,
                                     float shootForce, const Vector3& cameraUp, float upwardForce) {
    // A body-less projectile would hang at the muzzle for ever: refuse the shot instead.
    if (!bullet.GetComponent<engine::Rigidbody>()) {
        ReportBadSetting(gun, "bullet", "has no Rigidbody");
        return nullptr;
    }
    engine::GameObject* projectile = engine::Instantiate(bullet, from, engine::math::kIdentity);
    projectile->transform().SetForward(direction);
    // Needs no null test, since the template was found to have a body before it was copied.
    auto* body = projectile->GetComponent<engine::Rigidbody>();
    // The two impulses add up: direction (0, 0, 1) with force 30 and up (0, 1, 0) with force 5
    // push the body by (0, 5, 30).
    body->AddForce(direction * shootForce, engine::ForceMode::Impulse);
    body->AddForce(cameraUp * upwardForce, engine::ForceMode::Impulse);
    return projectile;
}

std::string AmmunitionText(int bulletsLeft, int magazineSize, int bulletsPerTap) {
    // Avoids dividing by zero and shows plain bullet counts instead.
    if (bulletsPerTap == 0) return fmt::format("{} / {}", bulletsLeft, magazineSize);
    // With 7 of 30 bullets left and 3 per pull this reads "2 / 10". A last incomplete burst shows
    // as 0 although the guns still fire it.
    return fmt::format("{} / {}", bulletsLeft / bulletsPerTap, magazineSize / bulletsPerTap);
}

engine::PhysicMaterial BouncyMaterial(float bounciness) {
    engine::PhysicMaterial material;
    material.bounciness = bounciness;
    material.frictionCombine = engine::PhysicMaterialCombine::Minimum;
    material.bounceCombine = engine::PhysicMaterialCombine::Maximum;
    return material;
}

void ApplyToSphereCollider(const engine::Component& owner, engine::GameObject& projectile,
                           const engine::PhysicMaterial& material) {
    auto* sphere = projectile.GetComponent<engine::SphereCollider>();
    // Without a sphere collider the projectile keeps the surface it has.
    if (!sphere) {
        ReportBadSetting(owner, "physics_mat", "has no SphereCollider to go on");
        return;
    }
    sphere->material = material;
}

}  // namespace game
