// Runs bound calls when the pointer goes down on a widget, comes up, clicks or drags it:
// for controls that act while held (a fire button: down starts, up stops).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component, public PointerHandler {
public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onPointerClick;
    UiEvent<> onDrag;

    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEvent&) override { onPointerClick.Invoke(); }
    void OnDrag(const PointerEvent&) override { onDrag.Invoke(); }
};

}  // namespace engine
