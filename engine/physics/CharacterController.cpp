/*
 * Moves a capsule through the physics world and records what came of it. SimpleMove turns a speed
 * into a motion and calls Move, which leaves flags and velocity for the getters; the grounded
 * state of one call steers the fall speed of the next.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

IRONWAY_COMPONENT(CharacterController) {
    r.base<Collider>();
    r.field("center", &CharacterController::center);
    r.field("radius", &CharacterController::radius);
    r.field("height", &CharacterController::height);
    r.field("slopeLimit", &CharacterController::slopeLimit);
    r.field("stepOffset", &CharacterController::stepOffset);
    r.field("skinWidth", &CharacterController::skinWidth);
    r.field("minMoveDistance", &CharacterController::minMoveDistance);
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = std::fabs(radius);
    s.height = std::fabs(height);
    s.direction = 1;
    return s;
}

int CharacterController::Move(const Vector3& motion) {
    // A tiny motion clears velocity and flags but keeps mGrounded, so a walker at rest stays
    // grounded.
    if (math::Magnitude(motion) < minMoveDistance) {
        mVelocity = Vector3(0.0f);
        return mFlags = kCollidedNone;
    }
    Vector3 before = transform().position();
    auto* physics = detail::CurrentPhysics();
    if (physics) {
        mFlags = physics->MoveCharacter(*this, motion, mGrounded);
    } else {
        transform().SetPosition(before + motion);
        mFlags = kCollidedNone;
        mGrounded = false;
    }
    float dt = Time::deltaTime();
    // Measured from the real displacement: asked for 0.1 but stopped after 0.04 in 0.02 s gives 2
    // per second. A zero frame time gives zero instead of a division by zero.
    mVelocity = dt > 0.0f ? (transform().position() - before) / dt : Vector3(0.0f);
    return mFlags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    mFallSpeed = mGrounded ? 0.0f : mFallSpeed + Physics::gravity().y * dt;
    // speed.y is ignored. The extra -1 pushes a grounded walker down, by 0.02 at dt = 0.02, so
    // that Move tests the ground again.
    Move(Vector3(speed.x * dt, (mFallSpeed - 1.0f) * dt, speed.z * dt));
    return mGrounded;
}

}  // namespace engine
