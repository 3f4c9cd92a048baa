// Where a ray or a cast met a collider.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    // The hit body's transform, or the collider's when it has no body.
    Transform* transform() const;
};

}  // namespace engine
