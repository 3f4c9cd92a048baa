// The geometry a collider asks the physics world for, in the collider's own frame (unscaled).
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace engine {

struct ColliderShape {
    enum class Kind : uint8_t { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vector3 center{0.0f};
    Vector3 size{1.0f};    // box: full size
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: end to end, caps included
    int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    uint32_t meshVersion = 0;
    bool convex = false;

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
