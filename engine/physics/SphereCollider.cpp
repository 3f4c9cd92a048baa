#include "engine/physics/SphereCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(SphereCollider) {
    r.base<Collider>();
    r.field("center", &SphereCollider::center);
    r.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

}  // namespace engine
