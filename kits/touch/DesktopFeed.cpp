/*
 * Translates the desktop window's events into InputEvents marked with the desktop source and
 * pushes them onto InputQueue, keeping no state of its own. Positions are flipped to the game's
 * upward y and non-finite numbers are stopped here, before they reach the queue. Mouse and gamepad
 * buttons become key codes and travel as ordinary key events, while sticks and triggers become
 * named axes. KeyFromScancode pushes nothing: it only gives the code that KeyDown and KeyUp take.
 */
#include "kits/touch/DesktopFeed.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Screen.h"
#include "kits/touch/InputEvent.h"
#include "kits/touch/PointerPosition.h"

namespace touch {
namespace {

using T = InputEvent::Type;

// On the screen, or nothing when the window system gave a non-finite position.
std::optional<engine::Vector2> FromWindow(float x, float y) {
    // The height is read on each call, so a resized window converts correctly. In a window 1080
    // high, y = 100 from the top becomes 980 from the bottom.
    return PointerPosition::Clamped(x, static_cast<float>(engine::Screen::height()) - y);
}

void Push(T type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.source = kDesktopSource;
    e.key = key;
    InputQueue::Push(std::move(e));
}

void PushAxis(const char* name, float value) {
    InputEvent e;
    e.type = T::Axis;
    e.source = kDesktopSource;
    e.name = name;
    e.value = value;
    InputQueue::Push(std::move(e));
}

// All three finger events come through here, so they share one rule for positions that cannot be
// used.
void PushTouch(T type, long long id, float x, float y) {
    auto position = FromWindow(x, y);
    if (!position) {
        // Nowhere to put it: a finger going down or moving there is dropped, one lifting
        // there is cancelled, so it never stays held and never clicks where it was not.
        if (type != T::TouchUp) return;
        type = T::TouchCancel;
    }
    InputEvent e;
    e.type = type;
    e.source = kDesktopSource;
    e.id = id;
    // The zero fallback is reached only by a cancelled touch, since the other types have returned
    // by now when there is no position.
    e.position = position.value_or(engine::Vector2{0.0f});
    InputQueue::Push(std::move(e));
}

// Sticks rest a little off centre; below this they read as centred.
constexpr float kStickDeadZone = 0.19f;
// Values are not rescaled past the threshold: 0.1 gives 0, while 0.19 passes unchanged, so a
// stick's output starts at 0.19 and not near 0.
float DeadZone(float v) {
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

void DesktopFeed::KeyDown(KeyCode key) {
    Push(T::KeyDown, key);
}
void DesktopFeed::KeyUp(KeyCode key) {
    Push(T::KeyUp, key);
}

void DesktopFeed::MouseMotion(float x, float y, float dx, float dy) {
    InputEvent e;
    auto position = FromWindow(x, y);
    // Without a usable position the whole event is dropped, its motion included.
    if (!position) return;
    e.type = T::MouseMove;
    e.source = kDesktopSource;
    e.position = *position;
    // The motion's y is flipped like the position's: moving the mouse up by 5 arrives as dy = -5
    // and leaves as +5.
    e.delta = {PointerPosition::Bounded(dx), -PointerPosition::Bounded(dy)};
    InputQueue::Push(std::move(e));
}

void DesktopFeed::MouseButton(int button, bool down) {
    // The same range that Input accepts. Other numbers are dropped silently, before MouseKey can
    // turn them into a key code.
    if (button < 0 || button > 6) return;
    Push(down ? T::KeyDown : T::KeyUp, MouseKey(button));
}

void DesktopFeed::MouseWheel(float notches) {
    InputEvent e;
    e.type = T::MouseWheel;
    e.source = kDesktopSource;
    // Scaled to the axis unit of 0.1 per notch, so three notches away from the player give 0.3.
    e.value = PointerPosition::Bounded(notches) * 0.1f;
    InputQueue::Push(std::move(e));
}

void DesktopFeed::Gamepad(GamepadAxis axis, float value) {
    // Finiteness is tested first because std::clamp would return NaN unchanged. An infinite value
    // reads as 0, not as full deflection.
    value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    switch (axis) {
        case GamepadAxis::LeftX:
            PushAxis("Horizontal", DeadZone(value));
            break;
        case GamepadAxis::LeftY:
            // Controllers report down as positive and the game's axis has up as positive, so a
            // stick pulled halfway down gives -0.5.
            PushAxis("Vertical", -DeadZone(value));
            break;
        case GamepadAxis::RightX:
            PushAxis("Mouse X", DeadZone(value));
            break;
        case GamepadAxis::RightY:
            PushAxis("Mouse Y", -DeadZone(value));
            break;
        case GamepadAxis::LeftTrigger:
            // Triggers skip the dead zone, so a light pull of 0.1 already counts.
            PushAxis("LeftTrigger", value);
            break;
        case GamepadAxis::RightTrigger:
            PushAxis("RightTrigger", value);
            break;
    }
}

void DesktopFeed::GamepadButton(int button, bool down) {
    // Numbers outside 0 to 19 are ignored, so JoystickKey is called only with numbers in that
    // range.
    if (button < 0 || button > 19) return;
    Push(down ? T::KeyDown : T::KeyUp, JoystickKey(button));
}

void DesktopFeed::TouchDown(long long id, float x, float y) {
    PushTouch(T::TouchDown, id, x, y);
}
void DesktopFeed::TouchMove(long long id, float x, float y) {
    PushTouch(T::TouchMove, id, x, y);
}
void DesktopFeed::TouchUp(long long id, float x, float y) {
    PushTouch(T::TouchUp, id, x, y);
}

// One event releases everything from this source. The feed does not track what is held, so it
// could not send the separate key and touch releases itself.
void DesktopFeed::FocusLost() {
    InputEvent e;
    e.type = T::ReleaseAll;
    e.source = kDesktopSource;
    InputQueue::Push(std::move(e));
}

// Maps by the key's place on the keyboard, not by the character it types. The runs are handled by
// arithmetic and the rest by the switch.
std::optional<KeyCode> DesktopFeed::KeyFromScancode(int code) {
    using K = KeyCode;
    // Relies on KeyCode listing A to Z, Alpha1 to Alpha9, F1 to F12 and Keypad1 to Keypad9 in
    // unbroken order. Code 6 is two past the first letter and gives C.
    auto offset = [](K first, int n) { return static_cast<K>(static_cast<int>(first) + n); };
    if (code >= 4 && code <= 29) return offset(K::A, code - 4);
    if (code >= 30 && code <= 38) return offset(K::Alpha1, code - 30);
    // Zero comes after nine in the scancodes, so it cannot be part of the run that starts at
    // Alpha1. Keypad0 has its own case below for the same reason.
    if (code == 39) return K::Alpha0;
    if (code >= 58 && code <= 69) return offset(K::F1, code - 58);
    if (code >= 89 && code <= 97) return offset(K::Keypad1, code - 89);
    switch (code) {
        case 40:
            return K::Return;
        case 41:
            return K::Escape;
        case 42:
            return K::Backspace;
        case 43:
            return K::Tab;
        case 44:
            return K::Space;
        case 45:
            return K::Minus;
        case 46:
            return K::Equals;
        case 47:
            return K::LeftBracket;
        case 48:
            return K::RightBracket;
        case 49:
            return K::Backslash;
        case 51:
            return K::Semicolon;
        case 52:
            return K::Quote;
        case 53:
            return K::BackQuote;
        case 54:
            return K::Comma;
        case 55:
            return K::Period;
        case 56:
            return K::Slash;
        case 57:
            return K::CapsLock;
        case 73:
            return K::Insert;
        case 74:
            return K::Home;
        case 75:
            return K::PageUp;
        case 76:
            return K::Delete;
        case 77:
            return K::End;
        case 78:
            return K::PageDown;
        case 79:
            return K::RightArrow;
        case 80:
            return K::LeftArrow;
        case 81:
            return K::DownArrow;
        case 82:
            return K::UpArrow;
        case 86:
            return K::KeypadMinus;
        case 87:
            return K::KeypadPlus;
        case 88:
            return K::KeypadEnter;
        case 98:
            return K::Keypad0;
        case 224:
            return K::LeftControl;
        case 225:
            return K::LeftShift;
        case 226:
            return K::LeftAlt;
        case 227:
            return K::LeftCommand;
        case 228:
            return K::RightControl;
        case 229:
            return K::RightShift;
        case 230:
            return K::RightAlt;
        case 231:
            return K::RightCommand;
        // Codes without a mapping, such as 50, give an empty result, which the caller has to check
        // before passing a key on.
        default:
            return std::nullopt;
    }
}

}  // namespace touch
