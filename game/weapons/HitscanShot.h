// One shot of a hitscan gun, shared by Gun and GunSystem: the ray from the camera with its
// spread, the damage to a humanoid tagged "Enemy", the impact mark, the muzzle flash and the
// camera shake.
#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CamShake;

struct HitscanShot {
    engine::Camera* fpsCam = nullptr;
    float spread = 0.0f;
    float range = 0.0f;
    int damage = 0;
    engine::LayerMask whatIsEnemy;
    engine::GameObject* bulletHoleGraphic = nullptr;
    engine::GameObject* muzzleFlash = nullptr;
    engine::Transform* attackPoint = nullptr;
    CamShake* camShake = nullptr;
    float camShakeDuration = 0.0f;
    float camShakeMagnitude = 0.0f;

    // Whether the gun can shoot at all; reports the first missing or wrong field of `gun`.
    bool Ready(const engine::Component& gun) const;
    // Casts the ray into `rayHit` and does everything a shot does but count bullets.
    void Fire(const engine::Component& gun, engine::RaycastHit& rayHit) const;
};

}  // namespace game
