// An axis-aligned box in world space, as colliders report their extent.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// Stores a box as its centre and half size, so containment and overlap each need one absolute
// difference per axis, with touching faces counting as inside. The constructor takes the full size
// and halves it, while FromMinMax turns two corners into that form.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 d = glm::abs(o.center - center);
        Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    // Rebuilds the box from its widened corners: 0 to 2 on x, given p.x = 5, becomes centre 2.5
    // and extent 2.5.
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
};

}  // namespace engine
