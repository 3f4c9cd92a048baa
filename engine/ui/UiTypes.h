// Small enums shared by the widgets and the draw list.
#pragma once

#include "engine/ui/NamedEnumField.h"

namespace engine {

// How an image's fill amount uncovers it. Horizontal origin 0 = left, 1 = right; vertical
// 0 = bottom, 1 = top; radial origin 0 = bottom, 1 = right, 2 = top, 3 = left.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine

IRONWAY_NAMED_ENUM_FIELD(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180",
                         "Radial360");
IRONWAY_NAMED_ENUM_FIELD(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                         "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
