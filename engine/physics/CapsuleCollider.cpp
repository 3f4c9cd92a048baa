#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(CapsuleCollider) {
    r.base<Collider>();
    r.field("center", &CapsuleCollider::center);
    r.field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height);
    r.field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = std::fabs(radius);
    s.height = std::fabs(height);
    s.direction = direction >= 0 && direction <= 2 ? direction : 1;
    return s;
}

}  // namespace engine
