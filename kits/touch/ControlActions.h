// Every action a player can take with keys or a gamepad, in one table: its default keys and
// buttons and the ones the player has chosen instead. The help overlay and the pause dialog
// list it, the run's desktop controls act on it, the input layer turns its keys into the
// named buttons and the key axes and uses it to keep on-foot keys away from the game while
// the player drives, and the settings panel's key list remaps it.
#pragma once

#include <string>
#include <string_view>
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
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Look,
    Jump,
    Crouch,
    Fire,
    LeaveCourse,
    ResetRecord,
    Count
};

inline constexpr int kControlActionCount = static_cast<int>(ControlAction::Count);

// When an action's keys count.
enum class ControlMode {
    Driving,   // in the train's cab, with the driving panel up
    OnFoot,    // walking, with the on-foot pad up
    Anywhere,  // in a run, whatever the player is doing
    Dialog,    // while a dialog asks for it (the mission briefing)
    Course,    // only outside a run (the movement course's own keys)
};

struct ControlBinding {
    ControlAction action;
    ControlMode mode;
    const char* id;                 // the name the player's choice is stored under, e.g. "Jump"
    const char* label;              // what the help lists, e.g. "Throttle up"
    std::vector<KeyCode> keys;      // keyboard and mouse keys
    std::vector<KeyCode> buttons;   // gamepad buttons (JoystickButtonN)
    const char* padAxis = nullptr;  // a gamepad axis that works it, e.g. "RightTrigger"
    const char* padText = nullptr;  // how the help names a stick or trigger that works it
};

// What asking for a new key or button for an action came to.
struct RemapOutcome {
    enum class Kind {
        Bound,           // the action now answers to the key alone (of its kind)
        Moved,           // as Bound, and `other` gave the key up, keeping its other ones
        AlreadyBound,    // the key was the action's already: nothing changed
        Reserved,        // the window or the weapons keep that key: nothing changed
        OnlyKeyOfOther,  // the key is `other`'s only one of its kind: refused
        NotRemappable,   // the action has no keys to change (the look)
    };
    Kind kind;
    ControlAction other = ControlAction::Count;
    bool changed() const { return kind == Kind::Bound || kind == Kind::Moved; }
};

class ControlActions {
public:
    // As the player has them now.
    static const std::vector<ControlBinding>& Bindings();
    static const std::vector<ControlBinding>& Defaults();
    static const ControlBinding& Of(ControlAction action);
    static const ControlBinding& DefaultOf(ControlAction action);
    // By stored name; null when no action has it.
    static const ControlBinding* Find(std::string_view id);

    // Actions the player can give other keys (every one with keys, so not the look).
    static bool Remappable(ControlAction action);
    // A gamepad button rather than a keyboard or mouse key.
    static bool IsPadButton(KeyCode key);
    // Whether keys of the two modes can be live at the same time, so one key cannot do both.
    static bool Overlap(ControlMode a, ControlMode b);
    // Keys the window or the on-foot weapons keep for themselves.
    static bool IsReserved(KeyCode key, ControlMode mode);

    // The rules of the key list: `key` replaces the action's keys (a gamepad button its
    // buttons). A key another action of an overlapping mode uses moves over, unless it is
    // that action's only key (or only button): an action is never left without one.
    static RemapOutcome Remap(ControlAction action, KeyCode key);
    // Sets an action's keys and buttons outright (stored choices being read back).
    static void Set(ControlAction action, std::vector<KeyCode> keys, std::vector<KeyCode> buttons);
    static void ResetToDefaults();

    // "Space", "Left mouse", "Up"; gamepad buttons as the pad prints them ("A", "LB").
    static std::string KeyLabel(KeyCode key);
    // The action's keys as the help writes them ("W / Up / RT").
    static std::string KeyText(const ControlBinding& binding);
    static std::string KeyboardText(const ControlBinding& binding);
    static std::string PadText(const ControlBinding& binding);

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
