/*
 * Exposes the capsule's fields by name and turns them into a shape the physics can use. Writes by
 * name use the setters, so a change is reported; shape() cleans the values on the way out and
 * leaves the stored ones as they were set.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(CapsuleCollider) {
    r.base<Collider>();
    r.property<Vector3>(
        "center", [](const CapsuleCollider& c) { return c.center(); },
        [](CapsuleCollider& c, const Vector3& v) { c.SetCenter(v); });
    r.property<float>(
        "radius", [](const CapsuleCollider& c) { return c.radius(); },
        [](CapsuleCollider& c, const float& v) { c.SetRadius(v); });
    r.property<float>(
        "height", [](const CapsuleCollider& c) { return c.height(); },
        [](CapsuleCollider& c, const float& v) { c.SetHeight(v); });
    r.property<int>(
        "direction", [](const CapsuleCollider& c) { return c.direction(); },
        [](CapsuleCollider& c, const int& v) { c.SetDirection(v); });
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = mCenter;
    s.radius = std::fabs(mRadius);
    s.height = std::fabs(mHeight);
    // An axis outside 0 to 2 falls back to y: 3 or -1 builds an upright capsule.
    s.direction = mDirection >= 0 && mDirection <= 2 ? mDirection : 1;
    return s;
}

}  // namespace engine
