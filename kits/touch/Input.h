// The game's only way to ask about input: keys, named buttons, axes, the mouse and touches.
// Answers are fixed at the start of each frame; "Down"/"Up" are true in exactly one frame.
// Axes: "Horizontal", "Vertical" (-1..1), "Mouse X", "Mouse Y" (0.1 per pixel moved this
// frame), "Mouse ScrollWheel" (0.1 per notch). Buttons: "Jump", "Fire1", "Fire2", "Fire3",
// "Submit", "Cancel", "PickUp" (held only by the on-screen Pick up button), and any name an
// on-screen button emits. Positions are pixels with the origin at the bottom-left of the
// screen.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "kits/touch/ControlActions.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/KeyCode.h"
#include "kits/touch/Touch.h"

namespace touch {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Keys ease in and out (as common engines do); sticks and on-screen controls do not.
    static float GetAxis(std::string_view name);
    // No easing: -1, 0 or 1 from keys, the stick's value from sticks.
    static float GetAxisRaw(std::string_view name);
    // The control table's actions, on whatever keys the player bound them to; an action of
    // another mode than the one the player is in reads as released.
    static bool GetAction(ControlAction action);
    static bool GetActionDown(ControlAction action);
    static bool GetActionUp(ControlAction action);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static engine::Vector3 mousePosition();
    static bool anyKey();
    static bool anyKeyDown();
    static int touchCount();
    // A touch by index (0..touchCount()-1); out of range gives an ended touch and an error line.
    static Touch GetTouch(int index);
};

}  // namespace touch
