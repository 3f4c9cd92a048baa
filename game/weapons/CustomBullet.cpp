#include "game/weapons/CustomBullet.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/MissingReference.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

IRONWAY_COMPONENT(CustomBullet) {
    r.field("rb", &CustomBullet::rb);
    r.field("explosion", &CustomBullet::explosion);
    r.field("whatIsEnemies", &CustomBullet::whatIsEnemies);
    r.field("bounciness", &CustomBullet::bounciness);
    r.field("useGravity", &CustomBullet::useGravity);
    r.field("explosionDamage", &CustomBullet::explosionDamage);
    r.field("explosionRange", &CustomBullet::explosionRange);
    r.field("explosionForce", &CustomBullet::explosionForce);
    r.field("maxCollisions", &CustomBullet::maxCollisions);
    r.field("maxLifetime", &CustomBullet::maxLifetime);
    r.field("explodeOnTouch", &CustomBullet::explodeOnTouch);
    r.field("collisions", &CustomBullet::collisions);
    r.field("physics_mat", &CustomBullet::physics_mat);
    r.method("Setup", &CustomBullet::Setup);
    r.method("Explode", &CustomBullet::Explode);
    r.method("Delay", &CustomBullet::Delay);
}

void CustomBullet::Start() {
    Setup();
}

void CustomBullet::Setup() {
    physics_mat = BouncyMaterial(bounciness);
    ApplyToSphereCollider(*this, gameObject(), physics_mat);
    if (!rb) {
        ReportMissing(*this, "rb");
        return;
    }
    rb->useGravity = useGravity;
    RequireAboveZero(*this, "maxLifetime", maxLifetime);
}

void CustomBullet::Update() {
    if (collisions > maxCollisions) Explode();
    maxLifetime -= engine::Time::deltaTime();
    if (maxLifetime <= 0.0f) Explode();
}

void CustomBullet::OnCollisionEnter(engine::Collision& collision) {
    // Projectiles do not set each other off.
    if (collision.otherCollider->gameObject().CompareTag("Bullet")) return;
    collisions += 1;
    if (explodeOnTouch && collision.otherCollider->gameObject().CompareTag("Enemy")) Explode();
}

void CustomBullet::Explode() {
    if (mExploded) return;
    mExploded = true;
    const engine::Vector3 centre = transform().position();
    if (explosion) engine::Instantiate(*explosion, centre, engine::math::kIdentity);
    if (RequireAboveZero(*this, "explosionRange", explosionRange)) {
        for (engine::Collider* hit :
             engine::Physics::OverlapSphere(centre, explosionRange, whatIsEnemies)) {
            if (auto* body = hit->gameObject().GetComponent<engine::Rigidbody>())
                body->AddExplosionForce(explosionForce, centre, explosionRange);
        }
    }
    Invoke("Delay", 0.05f);
}

void CustomBullet::Delay() {
    engine::Destroy(&gameObject());
}

}  // namespace game
