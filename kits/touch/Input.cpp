/*
 * Answers the game's questions about input by forwarding them to the current InputSystem, with no
 * state kept here. Keys, named buttons, axes and actions must first pass PlayContext, which
 * DesktopControls keeps up to date, so input that is not meant for the game reads as released or
 * 0. Without an InputSystem, the queries give false, zero or an ended touch.
 */
#include "kits/touch/Input.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "kits/touch/InputSystem.h"
#include "kits/touch/PlayContext.h"

namespace touch {
namespace {
// Logs on each bad call, so a caller polling a wrong number every frame writes a line every frame.
bool ValidMouseButton(int button) {
    if (button >= 0 && button <= 6) return true;
    engine::LogError(fmt::format("input: no mouse button {}", button));
    return false;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    auto* s = InputSystem::current();
    return s && PlayContext::KeyReachesGame(key) && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    auto* s = InputSystem::current();
    return s && PlayContext::KeyReachesGame(key) && s->GetKeyDown(key);
}
// The gate is asked at the moment of the call, so a release is seen only if the key still reaches
// the game in that frame.
bool Input::GetKeyUp(KeyCode key) {
    auto* s = InputSystem::current();
    return s && PlayContext::KeyReachesGame(key) && s->GetKeyUp(key);
}
bool Input::GetButton(std::string_view name) {
    auto* s = InputSystem::current();
    return s && PlayContext::ButtonReachesGame(name) && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    auto* s = InputSystem::current();
    return s && PlayContext::ButtonReachesGame(name) && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    auto* s = InputSystem::current();
    return s && PlayContext::ButtonReachesGame(name) && s->GetButtonUp(name);
}
// A blocked axis gives exactly 0 at once, with no easing out, because the system's value is not
// read.
float Input::GetAxis(std::string_view name) {
    auto* s = InputSystem::current();
    return s && PlayContext::AxisReachesGame(name) ? s->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    auto* s = InputSystem::current();
    return s && PlayContext::AxisReachesGame(name) ? s->GetAxisRaw(name) : 0.0f;
}
bool Input::GetAction(ControlAction action) {
    auto* s = InputSystem::current();
    return s && PlayContext::ActionReachesGame(action) && s->ActionHeld(action);
}
bool Input::GetActionDown(ControlAction action) {
    auto* s = InputSystem::current();
    return s && PlayContext::ActionReachesGame(action) && s->ActionDown(action);
}
bool Input::GetActionUp(ControlAction action) {
    auto* s = InputSystem::current();
    return s && PlayContext::ActionReachesGame(action) && s->ActionUp(action);
}
// The number is checked before it becomes a key code. Going through GetKey puts mouse buttons
// behind the same gate as keys.
bool Input::GetMouseButton(int button) {
    return ValidMouseButton(button) && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return ValidMouseButton(button) && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return ValidMouseButton(button) && GetKeyUp(MouseKey(button));
}
// Not gated, so the pointer can be followed in dialogs too. z is always 0.
engine::Vector3 Input::mousePosition() {
    auto* s = InputSystem::current();
    engine::Vector2 p = s ? s->mousePosition() : engine::Vector2(0.0f);
    return {p.x, p.y, 0.0f};
}
// This and anyKeyDown skip the gate, so they can be true for a key that GetKey reports as
// released.
bool Input::anyKey() {
    auto* s = InputSystem::current();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    auto* s = InputSystem::current();
    return s && s->anyKeyDown();
}
int Input::touchCount() {
    auto* s = InputSystem::current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
    auto* s = InputSystem::current();
    // Covers a missing system, a negative index and one past the end: with two touches, 0 and 1
    // are valid and 2 is logged. The Ended phase keeps a caller from taking the result for a
    // finger still down.
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        engine::LogError(fmt::format("input: no touch {} (touchCount is {})", index, touchCount()));
        Touch none;
        none.phase = TouchPhase::Ended;
        return none;
    }
    return s->touches()[static_cast<size_t>(index)];
}

}  // namespace touch
