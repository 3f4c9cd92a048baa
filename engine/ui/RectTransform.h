// A widget's place on the screen: anchors in its parent's rectangle (fractions), a pivot
// (fraction of its own size), and offsets in canvas units. The object's local scale scales
// the widget around its pivot; its local z rotation is handed to the renderer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// A laid-out rectangle: `local` in the parent's units, mapped to pixels by scale and offset.
struct RectFrame {
    Rect local;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise, summed down the tree

    Rect ToPixels() const {
        return {offset.x + local.x * scale.x, offset.y + local.y * scale.y, local.width * scale.x,
                local.height * scale.y};
    }
};

class RectTransform : public Component {
public:
    // Reports itself to the world's widgets while it exists.
    void Awake() override;
    void OnDestroy() override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Where the widget is on the screen, in pixels (origin bottom-left, y up); on a
    // world-space canvas, in the canvas object's own units.
    Rect rect() const;
    // Its size in canvas units (the layout's own units, before the canvas scale).
    Vector2 size() const;
    // The frame of this rectangle inside a parent frame.
    RectFrame FrameIn(const RectFrame& parent) const;
    // The frame of an object: a root canvas covers the screen; an object without a
    // RectTransform covers its parent's rectangle.
    static RectFrame FrameOf(const GameObject& object);

    // Stretches to fill the parent (anchors 0..1, no offsets).
    void StretchToParent();
};

}  // namespace engine
