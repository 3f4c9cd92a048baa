#include "engine/physics/BoxCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(BoxCollider) {
    r.base<Collider>();
    r.field("center", &BoxCollider::center);
    r.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = glm::abs(size);
    return s;
}

}  // namespace engine
