/*
 * Exposes the box's centre and size by name and turns them into the shape the physics builds;
 * writes by name use the setters, so a new value is reported.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(BoxCollider) {
    r.base<Collider>();
    r.property<Vector3>(
        "center", [](const BoxCollider& c) { return c.center(); },
        [](BoxCollider& c, const Vector3& v) { c.SetCenter(v); });
    r.property<Vector3>(
        "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, const Vector3& v) { c.SetSize(v); });
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = mCenter;
    // A size of -2 builds the same box as 2, while size() still returns -2.
    s.size = glm::abs(mSize);
    return s;
}

}  // namespace engine
