// The player's keys and gamepad buttons for the control table's actions, kept in the
// preference store under keys of their own ("Options.Keys.Jump", "Options.Buttons.Jump": key
// names joined by commas) and put back into the table at start-up and after every scene
// load. A stored entry that names no key, or leaves an action without one, reads as the
// default with one error line naming the entry.
#pragma once

#include <string>

#include "kits/touch/ControlActions.h"

namespace game {

class ControlBindings {
public:
    static constexpr const char* kKeysPrefix = "Options.Keys.";
    static constexpr const char* kButtonsPrefix = "Options.Buttons.";

    // The stored choices into the control table (the defaults for what was never chosen).
    static void Load();
    // The table's rule for a new key (see touch::ControlActions::Remap), stored at once.
    static touch::RemapOutcome Remap(touch::ControlAction action, touch::KeyCode key);
    // Every action back to its defaults; the stored choices go.
    static void ResetToDefaults();

    // What the key list says about a remap.
    static std::string Describe(const touch::RemapOutcome& outcome, touch::ControlAction action,
                                touch::KeyCode key);

private:
    static void Store(touch::ControlAction action);
};

}  // namespace game
