/*
 * Registers the trigger's pointer events as named fields; the handlers in the class only invoke
 * them.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(EventTrigger) {
    r.field("onPointerDown", &EventTrigger::onPointerDown);
    r.field("onPointerUp", &EventTrigger::onPointerUp);
    r.field("onPointerClick", &EventTrigger::onPointerClick);
    r.field("onDrag", &EventTrigger::onDrag);
}

}  // namespace engine
