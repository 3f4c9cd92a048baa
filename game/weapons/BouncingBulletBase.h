// What CustomBullet and CustomBulletTutorial share: the fields, the bouncy set-up, the
// lifetime, the contact count and the once-only explosion with its removal. Each projectile
// adds its contact limit and what its explosion does.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/weapons/SharedFields.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BouncingBulletBase : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    // May be unset.
    engine::Ref<engine::GameObject> explosion;
    engine::LayerMask whatIsEnemies;
    float bounciness = 0.0f;
    bool useGravity = false;
    // Kept for the templates: these explosions do no damage.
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

    // Registers the fields both projectiles list first (rb to explosionRange) and last
    // (maxCollisions to physics_mat).
    template <class Bullet>
    static void DescribeLeadingFields(SharedFields<Bullet>& r);
    template <class Bullet>
    static void DescribeTrailingFields(SharedFields<Bullet>& r);
    // Registers Setup, Explode and Delay.
    template <class Bullet>
    static void DescribeMethods(SharedFields<Bullet>& r);

protected:
private:
    virtual bool ReachedCollisionLimit() const = 0;
    // The explosion itself, after its effect is spawned: it must schedule "Delay".
    virtual void Burst() = 0;

    bool mExploded = false;
};

template <class Bullet>
void BouncingBulletBase::DescribeLeadingFields(SharedFields<Bullet>& r) {
    r.field("rb", &BouncingBulletBase::rb);
    r.field("explosion", &BouncingBulletBase::explosion);
    r.field("whatIsEnemies", &BouncingBulletBase::whatIsEnemies);
    r.field("bounciness", &BouncingBulletBase::bounciness);
    r.field("useGravity", &BouncingBulletBase::useGravity);
    r.field("explosionDamage", &BouncingBulletBase::explosionDamage);
    r.field("explosionRange", &BouncingBulletBase::explosionRange);
}

template <class Bullet>
void BouncingBulletBase::DescribeTrailingFields(SharedFields<Bullet>& r) {
    r.field("maxCollisions", &BouncingBulletBase::maxCollisions);
    r.field("maxLifetime", &BouncingBulletBase::maxLifetime);
    r.field("explodeOnTouch", &BouncingBulletBase::explodeOnTouch);
    r.field("collisions", &BouncingBulletBase::collisions);
    r.field("physics_mat", &BouncingBulletBase::physics_mat);
}

template <class Bullet>
void BouncingBulletBase::DescribeMethods(SharedFields<Bullet>& r) {
    r.method("Setup", &BouncingBulletBase::Setup);
    r.method("Explode", &BouncingBulletBase::Explode);
    r.method("Delay", &BouncingBulletBase::Delay);
}

}  // namespace game
