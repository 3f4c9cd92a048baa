/*
 * Runs a projectile's life from set-up to removal. Contacts are only counted as they happen;
 * Update compares the count and the remaining lifetime with their limits and calls Explode, which
 * spawns the effect and hands over to the derived class's Burst. The object lives on until Delay
 * destroys it.
 */
#include "game/weapons/BouncingBulletBase.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

void BouncingBulletBase::Start() {
    Setup();
}

void BouncingBulletBase::Setup() {
    physics_mat = BouncyMaterial(bounciness);
    ApplyToSphereCollider(*this, gameObject(), physics_mat);
    if (!rb) {
        ReportMissing(*this, "rb");
        return;
    }
    rb->useGravity = useGravity;
    RequireAboveZero(*this, "maxLifetime", maxLifetime);
}

void BouncingBulletBase::Update() {
    if (ReachedCollisionLimit()) Explode();
    maxLifetime -= engine::Time::deltaTime();
    // Both tests can call Explode in one frame, and this one keeps doing so until the object is
    // destroyed; mExploded lets only the first call through.
    if (maxLifetime <= 0.0f) Explode();
}

void BouncingBulletBase::OnCollisionEnter(engine::Collision& collision) {
    // Projectiles do not set each other off.
    if (collision.otherCollider->gameObject().CompareTag("Bullet")) return;
    collisions += 1;
    if (explodeOnTouch && collision.otherCollider->gameObject().CompareTag("Enemy")) Explode();
}

void BouncingBulletBase::Explode() {
    if (mExploded) return;
    mExploded = true;
    if (explosion) engine::Instantiate(*explosion, transform().position(), engine::math::kIdentity);
    Burst();
}

void BouncingBulletBase::Delay() {
    engine::Destroy(&gameObject());
}

}  // namespace game
