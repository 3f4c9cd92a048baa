// The first projectile: it counts its contacts like the custom bullet and explodes at the
// limit, but its explosion is only an effect and pushes nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CustomBulletTutorial : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    // May be unset.
    engine::Ref<engine::GameObject> explosion;
    engine::LayerMask whatIsEnemies;
    float bounciness = 0.0f;
    bool useGravity = false;
    // Kept for the templates: this explosion does no damage.
    int explosionDamage = 0;
    float explosionRange = 0.0f;
    int maxCollisions = 0;
    float maxLifetime = 0.0f;
    bool explodeOnTouch = true;
    int collisions = 0;
    engine::PhysicMaterial physics_mat;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void Setup();
    void Explode();
    void Delay();

private:
    bool mExploded = false;
};

}  // namespace game
