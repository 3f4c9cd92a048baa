/*
 * Decides whether a widget takes presses and which colour it shows, and holds the pressed flag.
 * Whether it can be pressed is worked out from the object tree at each call, so the tint follows
 * changes in the groups above without being told.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRONWAY_COMPONENT(Selectable) {
    r.field("interactable", &Selectable::interactable);
    r.field("normalColor", &Selectable::normalColor);
    r.field("pressedColor", &Selectable::pressedColor);
    r.field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Walks from the widget's own object up to the root. A group that forbids presses is obeyed
    // even if it also ignores its parents; otherwise ignoreParentGroups ends the walk there.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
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
    return TintWhen(IsInteractable());
}

Color Selectable::TintWhen(bool pressable) const {
    if (!pressable) return disabledColor;
    return mPressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) mPressed = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // Clears the flag without asking IsInteractable, so a widget that becomes unpressable during a
    // press does not stay pressed.
    mPressed = false;
}

void Selectable::Awake() {
    if (auto* ui = world().system<UiSystem>()) ui->Join(*this);
}

void Selectable::OnDestroy() {
    if (auto* ui = world().system<UiSystem>()) ui->Leave(*this);
}

}  // namespace engine
