// How a canvas follows the size of the area it lays out in: a constant scale, or a reference
// resolution that the layout was made for, matched by width, height or in between, or scaled
// so that the whole reference layout fits (Expand) or fills it (Shrink).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/NamedEnumField.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;               // ConstantPixelSize
    Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize
    // Expand: the canvas is at least the reference size both ways, so a layout made for it
    // always fits; Shrink: at most, so it always fills.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight: 0 follows the width, 1 the height

    // Canvas units to pixels on an area of this size; never zero or negative.
    float ScaleFactorFor(float width, float height) const;
};

}  // namespace engine

IRONWAY_NAMED_ENUM_FIELD(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
IRONWAY_NAMED_ENUM_FIELD(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");
