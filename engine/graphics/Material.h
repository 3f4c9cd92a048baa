// How a mesh renderer's surface looks: colour, an optional generated pattern, emission and
// transparency. Written in scene files as a plain struct field.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // A generated pattern ("checker", "stripes", "grid", "noise", "bricks", "planks") that
    // blends `color` towards `patternColor`; empty for a plain surface.
    std::string texture;
    Color patternColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vector2 tiling{1.0f, 1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    // Blends with what is behind by color.a; drawn after the opaque objects, far to near.
    bool transparent = false;
    // Ignores the sun and ambient light (markers, glowing signs).
    bool unlit = false;

    bool operator==(const Material&) const = default;
};

}  // namespace engine
