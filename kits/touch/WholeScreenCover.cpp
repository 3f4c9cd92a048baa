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
    // Stretched over the parent (a root canvas, laid out in the safe area), then grown by
    // the reserved strips, which are in pixels: the parent's scale turns them into its units.
    const engine::RectFrame frame = engine::RectTransform::FrameOf(parent->gameObject());
    if (frame.scale.x <= 0.0f || frame.scale.y <= 0.0f) return;
    const engine::ScreenInsets& strips = engine::Screen::reserved();
    const float left = strips.left / frame.scale.x, right = strips.right / frame.scale.x;
    const float bottom = strips.bottom / frame.scale.y, top = strips.top / frame.scale.y;
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {left + right, bottom + top};
    rect->anchoredPosition = {(right - left) * 0.5f, (top - bottom) * 0.5f};
}

}  // namespace touch
