// One thing the renderer draws for the screen widgets, in screen pixels (origin bottom-left,
// y up). The list is in draw order: later items cover earlier ones.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;                  // pixels; the unrotated box
    float rotation = 0.0f;      // degrees counter-clockwise about `pivot`
    Vector2 pivot{0.0f, 0.0f};  // pixels
    Color color{1.0f};          // final colour, alpha included
    const GameObject* object = nullptr;
    int canvasSortingOrder = 0;
    // Set for widgets of a world-space canvas: `rect` is then in that canvas object's own
    // units (x right, y up, z 0), to be placed with its transform.
    const GameObject* worldCanvas = nullptr;

    // Image: a named sprite ("" is a plain rectangle), filled to `fillAmount` from its origin.
    std::string sprite;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // The uncovered part as a triangle fan in pixels (see UiFill.h).
    std::vector<Vector2> FillPolygon() const {
        return FillFan(rect, fillAmount, fillMethod, fillOrigin, fillClockwise);
    }

    // Text: the plain text, its styled runs (one run when rich text is off), size in pixels.
    std::string text;
    std::vector<TextRun> runs;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
