/*
 * Registers the group's fields and keeps the group known to the world's UiSystem from Awake to
 * OnDestroy; in a world without that system both steps do nothing.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRONWAY_COMPONENT(CanvasGroup) {
    r.field("alpha", &CanvasGroup::alpha);
    r.field("interactable", &CanvasGroup::interactable);
    r.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::Awake() {
    if (auto* ui = world().system<UiSystem>()) ui->Join(*this);
}

void CanvasGroup::OnDestroy() {
    if (auto* ui = world().system<UiSystem>()) ui->Leave(*this);
}

}  // namespace engine
