// What a contact callback is told: the other side, where the two touch and how hard.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};  // points from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative when the two overlap
};

// Valid during the callback only: the engine reuses it for the next one.
struct Collision {
    Collider* otherCollider = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0.0f};  // the other's velocity minus this one's, before the step
    Vector3 impulse{0.0f};           // total impulse the solver applied at the contacts

    Collider* collider() const { return otherCollider; }
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
    // The other body's transform, or the other collider's when it has no body.
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The i-th contact; the first one for an index outside the list (there is always one).
    const ContactPoint& GetContact(int index) const;
};

}  // namespace engine
