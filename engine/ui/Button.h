// A button: pressing and releasing it over itself runs its click event, when it is
// pressable (`interactable`).
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Runs the click event if the button can be pressed now; false if it could not.
    bool Press();

    void OnPointerClick(const PointerEvent& event) override { Press(); }
};

}  // namespace engine
