/*
 * Registers the click event as a field and invokes it only while the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(Button) {
    r.base<Selectable>();
    r.field("onClick", &Button::onClick);
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
