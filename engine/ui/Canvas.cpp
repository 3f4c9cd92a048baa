/*
 * Reports a canvas to its world's UiSystem as it wakes, is switched on or off and is destroyed,
 * and works out its scale, layout area and visibility. These are computed from the hierarchy and
 * the screen on each call, with nothing cached here, so a moved object or resized window needs no
 * update step.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRONWAY_COMPONENT(Canvas) {
    r.field("renderMode", &Canvas::renderMode);
    r.field("sortingOrder", &Canvas::sortingOrder);
    r.field("fitsSafeArea", &Canvas::fitsSafeArea);
}

void Canvas::Awake() {
    // A world may have no UiSystem; the canvas then reports to nobody, here and in the other
    // lifetime methods.
    if (auto* ui = world().system<UiSystem>()) ui->Join(*this);
}

void Canvas::OnDestroy() {
    if (auto* ui = world().system<UiSystem>()) ui->Leave(*this);
}

void Canvas::OnEnable() {
    if (auto* ui = world().system<UiSystem>()) ui->CanvasEnabled(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = world().system<UiSystem>()) ui->CanvasDisabled(*this);
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const Transform* parent = transform().parent();
        Canvas* above = parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
        // Climbs canvas by canvas until the root answers, so a scaler on a nested canvas has no
        // effect.
        return above ? above->scaleFactor() : 1.0f;
    }
    if (isWorldSpace()) return 1.0f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    // A layout made for the reference resolution has to fit where it is laid out: with a
    // banner up that is the safe area, not the whole window.
    const Rect area = layoutArea();
    return scaler->ScaleFactorFor(area.width, area.height);
}

Rect Canvas::layoutArea() const {
    return fitsSafeArea ? Screen::safeArea() : pixelRect();
}

Rect Canvas::pixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

bool Canvas::isShown() const {
    if (!isActiveAndEnabled()) return false;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Goes all the way up instead of stopping at the nearest canvas, because one disabled
        // canvas at any height hides this one.
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            if (!c->enabled()) return false;
        }
    }
    return true;
}

}  // namespace engine
