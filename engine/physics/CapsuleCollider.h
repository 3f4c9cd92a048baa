// A capsule (a cylinder with round ends) along one of the object's axes.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // end to end
    int direction = 1;    // 0 x, 1 y, 2 z

    ColliderShape shape() const override;
};

}  // namespace engine
