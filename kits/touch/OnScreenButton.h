// An on-screen button that holds a key and/or a named button while a finger (or the mouse)
// is on it, so the game reads it exactly as it reads the keyboard.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "kits/touch/KeyCode.h"

namespace touch {

class OnScreenButton : public engine::Component, public engine::PointerHandler {
public:
    KeyCode key = KeyCode::None;
    std::string button;  // a named button such as "Jump"; empty for none

    bool isHeld() const { return mHeld; }
    // Also callable from screen events and scenarios.
    void Press();
    void Release();

    void OnPointerDown(const engine::PointerEvent& event) override { Press(); }
    void OnPointerUp(const engine::PointerEvent& event) override { Release(); }

protected:
    // Hiding a held button lets go of its key, which would otherwise stay down for good.
    void OnDisable() override { Release(); }

private:
    bool mHeld = false;
    KeyCode mHeldKey = KeyCode::None;
    std::string mHeldButton;
};

}  // namespace touch
