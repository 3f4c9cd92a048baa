// What the desktop client tells the input layer, straight from its window events. Window
// positions are as the window system gives them (origin top-left, y down) in the same units
// as engine::Screen's size; the feed turns them into the game's screen positions (origin
// bottom-left, y up). Everything waits for the start of the next frame.
#pragma once

#include <optional>

#include "kits/touch/KeyCode.h"

namespace touch {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

class DesktopFeed {
public:
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Position and the motion since the last event (motion still counts while the cursor
    // is locked and the position stands still).
    static void MouseMotion(float x, float y, float dx, float dy);
    // 0 left, 1 right, 2 middle, 3.. extra buttons.
    static void MouseButton(int button, bool down);
    // Notches of the wheel, away from the player positive.
    static void MouseWheel(float notches);
    // -1..1 as game controllers report them (sticks' y down positive; triggers 0..1).
    // The left stick drives "Horizontal"/"Vertical", the right stick "Mouse X"/"Mouse Y".
    static void Gamepad(GamepadAxis axis, float value);
    // Game-controller button numbers (A 0, B 1, X 2, Y 3, ...) as JoystickButtonN.
    static void GamepadButton(int button, bool down);
    // A finger by the window system's id.
    static void TouchDown(long long id, float x, float y);
    static void TouchMove(long long id, float x, float y);
    static void TouchUp(long long id, float x, float y);
    // The window lost focus: everything the desktop holds is let go.
    static void FocusLost();

    // USB keyboard usage ids (the window system's scancodes) to key codes.
    static std::optional<KeyCode> KeyFromScancode(int scancode);
};

}  // namespace touch
