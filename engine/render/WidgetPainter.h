// Paints the screen widgets' draw list (engine/ui) into an ImGui draw list: rectangles and
// the few built-in sprite shapes, fills (horizontal, vertical, radial), rotated items, and
// rich text flowed and wrapped inside its rectangle.
#pragma once

#include <vector>

#include "engine/ui/UiDrawItem.h"

struct ImDrawList;
struct ImFont;

namespace engine {

// Sprite names the painter draws as shapes (case does not matter): "circle" (also "knob",
// "joystick"), "ring", "rounded" (also "uisprite", "background", "button"), "checkmark".
// Any other name, and "", draws the plain rectangle.
enum class SpriteShape { Rectangle, Circle, Ring, Rounded, Checkmark };
SpriteShape ShapeOfSprite(const std::string& sprite);

class WidgetPainter {
public:
    // `screenHeight` flips the widgets' y-up pixels into the draw list's y-down ones.
    WidgetPainter(ImDrawList& list, ImFont* regular, ImFont* bold, float screenHeight);

    void Paint(const UiDrawItem& item);
    void PaintAll(const std::vector<UiDrawItem>& items) {
        for (const UiDrawItem& item : items) Paint(item);
    }

private:
    void PaintImage(const UiDrawItem& item);
    void PaintText(const UiDrawItem& item);
    void PaintRadial(const UiDrawItem& item, SpriteShape shape, unsigned colour);
    void Rotate(int firstVertex, const UiDrawItem& item);

    ImDrawList& mList;
    ImFont* mRegular;
    ImFont* mBold;
    float mHeight;
};

}  // namespace engine
