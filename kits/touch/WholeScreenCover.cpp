#include "kits/touch/WholeScreenCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace touch {

IRONWAY_COMPONENT(WholeScreenCover) {}

void WholeScreenCover::OnEnable() {
    Fit();
}

// The ad layer sets the reserved strips each frame, so the fit follows them.
void WholeScreenCover::Update() {
    Fit();
}

void WholeScreenCover::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform().parent();
    if (!rect || !parent) return;
    // Stretched over the parent, then grown by what the parent leaves of the screen, in its
    // units: the reserved strips beside a canvas laid out in the safe area, nothing beside
    // one that opted out of it (or for strips the safe area could not give up).
    const engine::RectFrame frame = engine::RectTransform::FrameOf(parent->gameObject());
    if (frame.scale.x <= 0.0f || frame.scale.y <= 0.0f) return;
    const engine::Rect within = frame.ToPixels();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = (screen - within.size()) / frame.scale;
    rect->anchoredPosition = (screen * 0.5f - within.center()) / frame.scale;
}

}  // namespace touch
