// A walking capsule moved by code: it slides along walls, climbs steps and gentle slopes.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
    float stepOffset = 0.3f;   // steps up to this height are climbed
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    // Moves by `motion` (world units), stopping at and sliding along what is in the way.
    int Move(const Vector3& motion);
    // Move with a speed per second and gravity, as simple walkers use it.
    bool SimpleMove(const Vector3& speed);
    bool isGrounded() const { return mGrounded; }
    // Speed of the last move: the distance actually covered over the frame's time.
    Vector3 velocity() const { return mVelocity; }
    int collisionFlags() const { return mFlags; }

    ColliderShape shape() const override;

private:
    bool mGrounded = false;
    Vector3 mVelocity{0.0f};
    float mFallSpeed = 0.0f;  // SimpleMove's own gravity
    int mFlags = kCollidedNone;
};

}  // namespace engine
