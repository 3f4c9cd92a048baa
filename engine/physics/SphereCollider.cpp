/*
 * Registers the ball's centre and radius with setters that go through SetShapeField, and describes
 * the ball, unscaled, as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(SphereCollider) {
    r.base<Collider>();
    r.property<Vector3>(
        "center", [](const SphereCollider& c) { return c.center(); },
        [](SphereCollider& c, const Vector3& v) { c.SetCenter(v); });
    r.property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, const float& v) { c.SetRadius(v); });
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = mCenter;
    // A negative radius counts by its size: -0.5 gives 0.5, while radius() still returns -0.5.
    s.radius = std::fabs(mRadius);
    return s;
}

}  // namespace engine
