// How a canvas follows the screen size: a constant scale, or a reference resolution that
// the layout was made for, matched by width, height or in between.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/NamedEnumField.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;               // ConstantPixelSize
    Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize
    float matchWidthOrHeight = 0.0f;        // 0 follows the width, 1 the height

    // Canvas units to pixels on a screen of this size; never zero or negative.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine

IRONWAY_NAMED_ENUM_FIELD(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
