// Every action a player can take with keys or a gamepad, with its default keys and buttons,
// in one table: the help overlay and the pause dialog list it, the run's desktop controls
// act on it, and the input layer uses it to keep on-foot keys away from the game while the
// player drives. A remapping screen would edit this table.
#pragma once

#include <string>
#include <vector>

#include "kits/touch/KeyCode.h"

namespace touch {

enum class ControlAction {
    ThrottleUp,
    ThrottleDown,
    Direction,
    Brake,
    Horn,
    Light,
    Camera,
    StepOutOrIn,
    Pause,
    Help,
    Confirm,
    Move,
    Look,
    Jump,
    Crouch,
    Fire,
    LeaveCourse,
    ResetRecord,
};

// When an action's keys count.
enum class ControlMode {
    Driving,   // in the train's cab, with the driving panel up
    OnFoot,    // walking, with the on-foot pad up
    Anywhere,  // in a run, whatever the player is doing
    Course,    // only outside a run (the movement course's own keys)
};

struct ControlBinding {
    ControlAction action;
    ControlMode mode;
    const char* label;              // what the help lists, e.g. "Throttle up"
    std::vector<KeyCode> keys;      // keyboard and mouse keys
    std::vector<KeyCode> buttons;   // gamepad buttons (JoystickButtonN)
    const char* padAxis = nullptr;  // a gamepad axis that works it, e.g. "RightTrigger"
    const char* keyText = nullptr;  // how the help writes the keys when a list would not do
};

class ControlActions {
public:
    static const std::vector<ControlBinding>& Bindings();
    static const ControlBinding& Of(ControlAction action);
    // The help text: one line per action of the mode ("Throttle up    W / RT").
    static std::string HelpText(ControlMode mode);
    // The same on one line, first key only ("W throttle up  ·  S throttle down ...").
    static std::string Summary(ControlMode mode);
    // The named buttons and axes the on-foot actions feed.
    static bool IsOnFootButton(std::string_view name);
    static bool IsOnFootAxis(std::string_view name);
    static bool IsKeyOf(ControlMode mode, KeyCode key);
};

}  // namespace touch
