#include "engine/ui/CanvasGroup.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(CanvasGroup) {
    r.field("alpha", &CanvasGroup::alpha);
    r.field("interactable", &CanvasGroup::interactable);
    r.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
