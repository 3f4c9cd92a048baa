// A half-line in world space: what camera picks and physics ray casts share.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Ray() = default;
    Ray(const Vector3& from, const Vector3& dir) : origin(from), direction(math::Normalized(dir)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
