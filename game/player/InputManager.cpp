/*
 * Turns press and release calls into events and held-state flags that other code can listen to or
 * poll. Each action with a flag has a Down and an Up method, and both go through Relay, which
 * raises the event and then stores the new state. The inventory toggle is the exception: it raises
 * an event and keeps no state. Nothing here reads a device, so the flags are only as current as
 * the last call made from outside.
 */
#include "game/player/InputManager.h"

#include "engine/core/Registry.h"

namespace game {

namespace {
// Raise first, then change the flag: listeners read the state from before the press.
void Relay(engine::UiEvent<>& event, bool& flag, bool held) {
    // During a jump press a listener still reads jump as false, and during the release it reads
    // true; the flag changes once Invoke has returned. Swapping these two lines would reverse what
    // listeners see.
    event.Invoke();
    flag = held;
}
}  // namespace

// Relay does not compare with the old state, so a second Down without an Up raises the event again
// while the flag simply stays true.
void InputManager::JumpInputDown() {
    Relay(onJumpInputDown, jump, true);
}
// The flag stays true until this call arrives, so whoever reports a press must also report its
// release.
void InputManager::JumpInputUp() {
    Relay(onJumpInputUp, jump, false);
}
void InputManager::CrouchInputDown() {
    Relay(onCrouchInputDown, crouch, true);
}
void InputManager::CrouchInputUp() {
    Relay(onCrouchInputUp, crouch, false);
}
void InputManager::InteractInputDown() {
    Relay(onInteractInputDown, interact, true);
}
// The method's spelling differs from that of its event, onInteractInputUp; the registration below
// uses the method's spelling.
void InputManager::InteracInputUp() {
    Relay(onInteractInputUp, interact, false);
}
void InputManager::FireInputDown() {
    Relay(onFireInputDown, fire, true);
}
void InputManager::FireInputUp() {
    Relay(onFireInputUp, fire, false);
}
// The state for this pair is kept in aim.
void InputManager::ADSInputDown() {
    Relay(onADSInputDown, aim, true);
}
void InputManager::ADSInputUp() {
    Relay(onADSInputUp, aim, false);
}
void InputManager::ReloadInputDown() {
    Relay(onReloadInputDown, reload, true);
}
void InputManager::ReloadInputUp() {
    Relay(onReloadInputUp, reload, false);
}
// Raised once per call, with no flag to poll, so a listener has to keep track of whether the
// inventory is open.
void InputManager::ToggleInventoryUI() {
    toggleInventoryUI.Invoke();
}

IRONWAY_COMPONENT(InputManager) {
    r.field("onJumpInputDown", &InputManager::onJumpInputDown);
    r.field("onJumpInputUp", &InputManager::onJumpInputUp);
    r.field("jump", &InputManager::jump);
    r.field("onCrouchInputDown", &InputManager::onCrouchInputDown);
    r.field("onCrouchInputUp", &InputManager::onCrouchInputUp);
    r.field("crouch", &InputManager::crouch);
    r.field("onInteractInputDown", &InputManager::onInteractInputDown);
    r.field("onInteractInputUp", &InputManager::onInteractInputUp);
    r.field("interact", &InputManager::interact);
    r.field("onFireInputDown", &InputManager::onFireInputDown);
    r.field("onFireInputUp", &InputManager::onFireInputUp);
    r.field("fire", &InputManager::fire);
    r.field("onADSInputDown", &InputManager::onADSInputDown);
    r.field("onADSInputUp", &InputManager::onADSInputUp);
    r.field("aim", &InputManager::aim);
    r.field("toggleInventoryUI", &InputManager::toggleInventoryUI);
    r.field("onReloadInputDown", &InputManager::onReloadInputDown);
    r.field("onReloadInputUp", &InputManager::onReloadInputUp);
    r.field("reload", &InputManager::reload);
    // moveInput and cameraInput are registered as fields, but no method here writes them; their
    // values come from outside.
    r.field("moveInput", &InputManager::moveInput);
    r.field("cameraInput", &InputManager::cameraInput);
    r.method("JumpInputDown", &InputManager::JumpInputDown);
    r.method("JumpInputUp", &InputManager::JumpInputUp);
    r.method("CrouchInputDown", &InputManager::CrouchInputDown);
    r.method("CrouchInputUp", &InputManager::CrouchInputUp);
    r.method("InteractInputDown", &InputManager::InteractInputDown);
    // The string repeats the method's spelling, so a rename has to cover both, along with whatever
    // refers to the method by this name.
    r.method("InteracInputUp", &InputManager::InteracInputUp);
    r.method("FireInputDown", &InputManager::FireInputDown);
    r.method("FireInputUp", &InputManager::FireInputUp);
    r.method("ADSInputDown", &InputManager::ADSInputDown);
    r.method("ADSInputUp", &InputManager::ADSInputUp);
    r.method("ReloadInputDown", &InputManager::ReloadInputDown);
    r.method("ReloadInputUp", &InputManager::ReloadInputUp);
    r.method("ToggleInventoryUI", &InputManager::ToggleInventoryUI);
}

}  // namespace game
