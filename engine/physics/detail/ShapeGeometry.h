// Measures of collider shapes under an object's scale, shared by the Bullet shapes we build and
// the exact answers we give without Bullet; poses fit to hand Bullet (internal to engine/physics).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine::detail {

inline bool FinitePose(const Vector3& p, const Quaternion& q) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
           std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Capsule axis ends in the collider's frame (scaled), and the scaled radius.
inline void CapsuleSegment(const ColliderShape& s, const Vector3& scale, Vector3& a, Vector3& b,
                           float& radius) {
    int axis = s.direction;
    Vector3 abs = glm::abs(scale);
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) side = std::max(side, abs[i]);
    }
    radius = s.radius * side;
    float half = std::max(0.0f, s.height * abs[axis] * 0.5f - radius);
    Vector3 dir(0.0f);
    dir[axis] = half;
    a = -dir;
    b = dir;
}

}  // namespace engine::detail
