/*
 * Moves bindings between the preference store and the ControlActions table. Load resets the table
 * and lays over it what StoredKeys can parse for each remappable action; Remap changes the table
 * first and then writes back the actions that changed. Keys and gamepad buttons are separate
 * entries, both written by Names and parsed by StoredKeys, so these two must agree on the format.
 * Describe only words an outcome and changes nothing.
 */
#include "game/frontend/ControlBindings.h"

#include <fmt/format.h>

#include <set>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;
using touch::ControlAction;
using touch::ControlActions;
using touch::ControlBinding;
using touch::KeyCode;
using touch::RemapOutcome;

namespace {

// Writes commas between names only, without spaces; an empty list becomes an empty string.
std::string Names(const std::vector<KeyCode>& keys) {
    std::string text;
    for (KeyCode key : keys) {
        if (!text.empty()) text += ",";
        text += touch::KeyCodeName(key);
    }
    return text;
}

// Once per entry and value: the bindings are read again at every scene load.
void ReportBad(const std::string& key, const std::string& value, const std::string& why,
               const std::vector<KeyCode>& fallback) {
    // Static, so the set lasts for the whole run: the same bad value is logged once, a different
    // one in the same entry again.
    static std::set<std::string> reported;
    if (!reported.insert(key + "=" + value).second) return;
    engine::LogError(fmt::format("option \"{}\" holds \"{}\", {}; using \"{}\"", key, value, why,
                                 Names(fallback)));
}

// A stored list of key names, or the fallback when it is absent or unusable.
std::vector<KeyCode> StoredKeys(const std::string& key, bool padButtons,
                                const std::vector<KeyCode>& fallback) {
    // Absent and empty differ: an absent entry gives the fallback, while an empty buttons entry is
    // a stored choice of no buttons.
    if (!PlayerPrefs::HasKey(key)) return fallback;
    const std::string value = PlayerPrefs::GetString(key);
    std::vector<KeyCode> keys;
    std::string_view rest = value;
    while (!rest.empty()) {
        // For "A,B" the first pass takes "A" and leaves "B"; the second finds no comma, takes all
        // of it and empties rest, which ends the loop.
        size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        auto parsed = touch::ParseKeyCode(name);
        // One unusable name drops the whole list, so an action never ends up with part of a stored
        // choice.
        if (!parsed || *parsed == KeyCode::None) {
            ReportBad(key, value, fmt::format("and \"{}\" is no key", name), fallback);
            return fallback;
        }
        if (ControlActions::IsPadButton(*parsed) != padButtons) {
            ReportBad(key, value,
                      fmt::format("and \"{}\" is not a {}", name,
                                  padButtons ? "gamepad button" : "keyboard or mouse key"),
                      fallback);
            return fallback;
        }
        keys.push_back(*parsed);
    }
    // Buttons may be none (several actions have none); keys never.
    if (keys.empty() && !padButtons) {
        ReportBad(key, value, "which leaves the action without a key", fallback);
        return fallback;
    }
    return keys;
}

}  // namespace

void ControlBindings::Load() {
    // Comes first so that actions skipped below also lose any earlier change to the table.
    ControlActions::ResetToDefaults();
    for (const ControlBinding& d : ControlActions::Defaults()) {
        if (!ControlActions::Remappable(d.action)) continue;
        // The two entries fall back separately: a bad keys entry gives the default keys while a
        // valid buttons entry is still used.
        ControlActions::Set(d.action, StoredKeys(kKeysPrefix + std::string(d.id), false, d.keys),
                            StoredKeys(kButtonsPrefix + std::string(d.id), true, d.buttons));
    }
}

void ControlBindings::Store(ControlAction action) {
    const ControlBinding& b = ControlActions::Of(action);
    PlayerPrefs::SetString(kKeysPrefix + std::string(b.id), Names(b.keys));
    PlayerPrefs::SetString(kButtonsPrefix + std::string(b.id), Names(b.buttons));
}

RemapOutcome ControlBindings::Remap(ControlAction action, KeyCode key) {
    RemapOutcome outcome = ControlActions::Remap(action, key);
    if (outcome.changed()) Store(action);
    // A moved key changes two actions. Without this second write, the next Load would read the
    // other action's old keys.
    if (outcome.kind == RemapOutcome::Kind::Moved) Store(outcome.other);
    return outcome;
}

void ControlBindings::ResetToDefaults() {
    ControlActions::ResetToDefaults();
    for (const ControlBinding& d : ControlActions::Defaults()) {
        // Deleted rather than overwritten with defaults, so a later Load finds no entry and takes
        // the fallback.
        PlayerPrefs::DeleteKey(kKeysPrefix + std::string(d.id));
        PlayerPrefs::DeleteKey(kButtonsPrefix + std::string(d.id));
    }
}

// Call it after the remap: the labels and the keys the other action keeps are read from the table
// as it stands now.
std::string ControlBindings::Describe(const RemapOutcome& outcome, ControlAction action,
                                      KeyCode key) {
    using Kind = RemapOutcome::Kind;
    const ControlBinding& mine = ControlActions::Of(action);
    const std::string name = ControlActions::KeyLabel(key);
    const bool pad = ControlActions::IsPadButton(key);
    const char* kind = pad ? "button" : "key";
    switch (outcome.kind) {
        case Kind::Bound:
            return fmt::format("{}: {}", mine.label, name);
        case Kind::Moved: {
            const ControlBinding& other = ControlActions::Of(outcome.other);
            return fmt::format(
                "{}: {}, taken from {} (which keeps {})", mine.label, name, other.label,
                pad ? ControlActions::PadText(other) : ControlActions::KeyboardText(other));
        }
        case Kind::AlreadyBound:
            return fmt::format("{} is already the {} for {}.", name, kind, mine.label);
        case Kind::Reserved:
            if (key == KeyCode::F3 || key == KeyCode::F11 || key == KeyCode::F12)
                return fmt::format(
                    "{} is kept for the window (F3 figures, F11 fullscreen, F12 "
                    "screenshot): pick another key.",
                    name);
            return fmt::format(
                "{} is kept for choosing and reloading weapons on foot: pick "
                "another key.",
                name);
        case Kind::OnlyKeyOfOther: {
            const ControlBinding& other = ControlActions::Of(outcome.other);
            return fmt::format("Not changed: {} is the only {} for {}. Give {} another {} first.",
                               name, kind, other.label, other.label, kind);
        }
        case Kind::NotRemappable:
            return fmt::format("{} has no keys to change.", mine.label);
    }
    return {};
}

}  // namespace game
