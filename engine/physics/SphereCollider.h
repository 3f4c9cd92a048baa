// A ball around a point of the object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace engine
