// An axis-aligned box in the object's frame.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    ColliderShape shape() const override;
};

}  // namespace engine
