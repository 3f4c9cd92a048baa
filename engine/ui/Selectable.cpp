#include "engine/ui/Selectable.h"

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

IRONWAY_COMPONENT(Selectable) {
    r.field("interactable", &Selectable::interactable);
    r.field("normalColor", &Selectable::normalColor);
    r.field("pressedColor", &Selectable::pressedColor);
    r.field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool Selectable::IsShown() const {
    if (!isActiveAndEnabled()) return false;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas && canvas->isShown();
}

Color Selectable::currentTint() const {
    if (!IsInteractable()) return disabledColor;
    return mPressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) mPressed = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    mPressed = false;
}

}  // namespace engine
