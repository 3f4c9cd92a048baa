// The root of a screen layout. Its widgets are drawn and touched only while it is enabled;
// top-level canvases stack by `sortingOrder` (higher on top), ties in hierarchy order.
// A world-space canvas (a health bar over an enemy) is laid out in its own units around its
// object instead; the renderer places it with the object's transform, and it takes no touches.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/NamedEnumField.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A root canvas lays out in the screen's safe area (clear of the ad views); the ad views'
    // own canvas turns this off to reach the edges.
    bool fitsSafeArea = true;

    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

    // Canvas units to screen pixels, from the canvas scaler on the same object (1 without).
    float scaleFactor() const;
    // The whole screen, in pixels.
    Rect pixelRect() const;
    // Where a root canvas lays out and what its scaler scales for: the safe area, or the
    // whole screen for a canvas that does not fit the safe area.
    Rect layoutArea() const;
    // No canvas above it: it is laid out over the screen and stacked by its sorting order.
    bool isRootCanvas() const;
    // Enabled, on an active object, and every canvas above it is enabled too.
    bool isShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine

IRONWAY_NAMED_ENUM_FIELD(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera",
                         "WorldSpace");
