// Widgets that take the pointer (buttons, sliders, on-screen sticks) implement this next to
// their Component base (Component first). Hit testing finds the top-most touch-catching
// widget under the pointer and hands the press to the nearest handler at or above it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// Pointer ids: the mouse is kMousePointer; touches use their finger ids (0 and up).
inline constexpr int kMousePointer = -1;

struct PointerEvent {
    int pointerId = kMousePointer;
    Vector2 position{0.0f};       // pixels, origin bottom-left
    Vector2 delta{0.0f};          // since the last event of this pointer
    Vector2 pressPosition{0.0f};  // where it went down
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False: presses pass to the next handler above (or stop, if this widget catches touches).
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    // Released over the widget it was pressed on.
    virtual void OnPointerClick(const PointerEvent& event) {}
};

}  // namespace engine
