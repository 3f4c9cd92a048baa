/*
 * Turns a press on a widget into a held key, a held named button or both in the current
 * InputSystem, and lets go of exactly those on release.
 */
#include "kits/touch/OnScreenButton.h"

#include "engine/core/Registry.h"
#include "kits/touch/InputSystem.h"

namespace touch {

IRONWAY_COMPONENT(OnScreenButton) {
    r.field("key", &OnScreenButton::key);
    r.field("button", &OnScreenButton::button);
    r.method("Press", &OnScreenButton::Press);
    r.method("Release", &OnScreenButton::Release);
}

void OnScreenButton::Press() {
    InputSystem* input = InputSystem::current();
    // Without an input system the press is not recorded, so a later one can still take hold.
    if (mHeld || !input) return;
    mHeld = true;
    // What it holds is remembered, so a key changed while held is still let go.
    mHeldKey = key;
    mHeldButton = button;
    if (mHeldKey != KeyCode::None) input->HoldKey(mHeldKey);
    if (!mHeldButton.empty()) input->HoldButton(mHeldButton);
}

void OnScreenButton::Release() {
    if (!mHeld) return;
    // Cleared even when no input system is left to tell.
    mHeld = false;
    InputSystem* input = InputSystem::current();
    if (!input) return;
    if (mHeldKey != KeyCode::None) input->ReleaseKey(mHeldKey);
    if (!mHeldButton.empty()) input->ReleaseButton(mHeldButton);
}

}  // namespace touch
