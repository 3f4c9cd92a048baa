// What the projectile guns share: where the view centre points, the launch of one projectile,
// the ammunition read-out and the projectiles' bouncy surface.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

// Distance along the view ray aimed at when the ray hits nothing (the sky).
inline constexpr float kSkyAimDistance = 75.0f;

// The point under the centre of the camera's view: the first thing the view ray hits on any
// layer but "Ignore Raycast", or the point 75 units along the ray.
engine::Vector3 AimPoint(const engine::Camera& camera);

// Spawns `bullet` at `from`, turned to `direction` (unit length), and pushes it with
// direction × shootForce, then cameraUp × upwardForce. Null, with an error line naming the gun
// and its `bullet` field, when the template has no rigid body: then nothing is spawned.
engine::GameObject* LaunchProjectile(const engine::Component& gun, const engine::GameObject& bullet,
                                     const engine::Vector3& from, const engine::Vector3& direction,
                                     float shootForce, const engine::Vector3& cameraUp,
                                     float upwardForce);

// "bulletsLeft / magazineSize", both counted in trigger pulls (integer division).
std::string AmmunitionText(int bulletsLeft, int magazineSize, int bulletsPerTap);

// A surface of the given bounciness that keeps the smaller friction and the larger bounciness
// of the two touching surfaces.
engine::PhysicMaterial BouncyMaterial(float bounciness);

// Gives `material` to the sphere collider of `projectile` (reported once when there is none).
void ApplyToSphereCollider(const engine::Component& owner, engine::GameObject& projectile,
                           const engine::PhysicMaterial& material);

}  // namespace game
