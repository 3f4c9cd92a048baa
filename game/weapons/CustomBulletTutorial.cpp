#include "game/weapons/CustomBulletTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/MissingReference.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

IRONWAY_COMPONENT(CustomBulletTutorial) {
    r.field("rb", &CustomBulletTutorial::rb);
    r.field("explosion", &CustomBulletTutorial::explosion);
    r.field("whatIsEnemies", &CustomBulletTutorial::whatIsEnemies);
    r.field("bounciness", &CustomBulletTutorial::bounciness);
    r.field("useGravity", &CustomBulletTutorial::useGravity);
    r.field("explosionDamage", &CustomBulletTutorial::explosionDamage);
    r.field("explosionRange", &CustomBulletTutorial::explosionRange);
    r.field("maxCollisions", &CustomBulletTutorial::maxCollisions);
    r.field("maxLifetime", &CustomBulletTutorial::maxLifetime);
    r.field("explodeOnTouch", &CustomBulletTutorial::explodeOnTouch);
    r.field("collisions", &CustomBulletTutorial::collisions);
    r.field("physics_mat", &CustomBulletTutorial::physics_mat);
    r.method("Setup", &CustomBulletTutorial::Setup);
    r.method("Explode", &CustomBulletTutorial::Explode);
    r.method("Delay", &CustomBulletTutorial::Delay);
}

void CustomBulletTutorial::Start() {
    Setup();
}

void CustomBulletTutorial::Setup() {
    physics_mat = BouncyMaterial(bounciness);
    ApplyToSphereCollider(*this, gameObject(), physics_mat);
    if (!rb) {
        ReportMissing(*this, "rb");
        return;
    }
    rb->useGravity = useGravity;
    RequireAboveZero(*this, "maxLifetime", maxLifetime);
}

void CustomBulletTutorial::Update() {
    // Reaching the limit is enough here: a limit of 0 explodes in the first frame.
    if (collisions >= maxCollisions) Explode();
    maxLifetime -= engine::Time::deltaTime();
    if (maxLifetime <= 0.0f) Explode();
}

void CustomBulletTutorial::OnCollisionEnter(engine::Collision& collision) {
    if (collision.otherCollider->gameObject().CompareTag("Bullet")) return;
    collisions += 1;
    if (explodeOnTouch && collision.otherCollider->gameObject().CompareTag("Enemy")) Explode();
}

void CustomBulletTutorial::Explode() {
    if (mExploded) return;
    mExploded = true;
    if (explosion) engine::Instantiate(*explosion, transform().position(), engine::math::kIdentity);
    engine::Log("1");
    Invoke("Delay", 0.05f);
    engine::Log("2");
}

void CustomBulletTutorial::Delay() {
    engine::Destroy(&gameObject());
}

}  // namespace game
