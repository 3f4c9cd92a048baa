/*
 * Keeps the table of player actions with their keys and pad buttons, and answers lookups, remaps
 * and help text from it. Defaults is a constant table; Current starts as a copy of it and is what
 * Remap, Set and ResetToDefaults change. Lookups by action use the enum value as the row index, so
 * both tables must stay in enum order. The text functions and IsKeyOf read the current table, so a
 * remap shows in them at once. The shared table has no lock.
 */
#include "kits/touch/ControlActions.h"

#include <algorithm>
#include <cctype>

namespace touch {
namespace {

using A = ControlAction;
using M = ControlMode;
using K = KeyCode;

// Gamepad buttons as game controllers number them.
constexpr K kPadA = K::JoystickButton0;
constexpr K kPadB = K::JoystickButton1;
constexpr K kPadX = K::JoystickButton2;
constexpr K kPadY = K::JoystickButton3;
constexpr K kPadBack = K::JoystickButton4;
constexpr K kPadStart = K::JoystickButton6;
constexpr K kPadLeftShoulder = K::JoystickButton9;
constexpr K kPadRightShoulder = K::JoystickButton10;

// The copy is made on the first call, so the table does not depend on the order in which other
// statics are initialised.
std::vector<ControlBinding>& Current() {
    static std::vector<ControlBinding> table = ControlActions::Defaults();
    return table;
}

// Indexes without a range check: the action must be a real one, not Count.
ControlBinding& CurrentOf(ControlAction action) {
    return Current()[static_cast<size_t>(action)];
}

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// In enum order: an action's place in the table is its number.
const std::vector<ControlBinding>& ControlActions::Defaults() {
    // A key may appear in several rows if their modes do not overlap: W drives and walks, Space
    // brakes and jumps. A row without a pad button can still name a stick or trigger through
    // padText, which is shown in the help.
    static const std::vector<ControlBinding> table = {
        {A::ThrottleUp,
         M::Driving,
         "ThrottleUp",
         "Throttle up",
         {K::W, K::UpArrow},
         {},
         "RightTrigger",
         "RT"},
        {A::ThrottleDown,
         M::Driving,
         "ThrottleDown",
         "Throttle down",
         {K::S, K::DownArrow},
         {},
         "LeftTrigger",
         "LT"},
        {A::Direction, M::Driving, "Direction", "Forward / backward", {K::R}, {kPadX}},
        {A::Brake, M::Driving, "Brake", "Emergency brake", {K::Space}, {kPadA}},
        {A::Horn, M::Driving, "Horn", "Horn", {K::H}, {kPadLeftShoulder}},
        {A::Light, M::Driving, "Light", "Headlight", {K::F}, {kPadRightShoulder}},
        {A::Camera, M::Driving, "Camera", "Camera", {K::C}, {kPadY}},
        {A::StepOutOrIn, M::Anywhere, "StepOutOrIn", "Step out / board the train", {K::E}, {kPadB}},
        {A::Pause, M::Anywhere, "Pause", "Pause / resume", {K::Escape}, {kPadStart}},
        {A::Help, M::Anywhere, "Help", "Show these controls", {K::F1}, {kPadBack}},
        {A::Confirm,
         M::Dialog,
         "Confirm",
         "Close the mission briefing",
         {K::Return, K::KeypadEnter},
         {kPadA}},
        {A::MoveForward,
         M::OnFoot,
         "MoveForward",
         "Walk forward",
         {K::W, K::UpArrow},
         {},
         nullptr,
         "left stick"},
        {A::MoveBack,
         M::OnFoot,
         "MoveBack",
         "Walk back",
         {K::S, K::DownArrow},
         {},
         nullptr,
         "left stick"},
        {A::MoveLeft,
         M::OnFoot,
         "MoveLeft",
         "Step left",
         {K::A, K::LeftArrow},
         {},
         nullptr,
         "left stick"},
        {A::MoveRight,
         M::OnFoot,
         "MoveRight",
         "Step right",
         {K::D, K::RightArrow},
         {},
         nullptr,
         "left stick"},
        {A::Look, M::OnFoot, "Look", "Look", {}, {}, nullptr, "mouse / right stick"},
        {A::Jump, M::OnFoot, "Jump", "Jump", {K::Space}, {kPadA}},
        {A::Crouch, M::OnFoot, "Crouch", "Crouch, slide", {K::LeftShift}, {}},
        {A::Fire, M::OnFoot, "Fire", "Fire", {K::Mouse0, K::LeftControl}, {kPadX}},
        {A::LeaveCourse, M::Course, "LeaveCourse", "Leave the course", {K::L}, {}},
        {A::ResetRecord, M::Course, "ResetRecord", "Reset the speed record", {K::R}, {}},
    };
    return table;
}

const std::vector<ControlBinding>& ControlActions::Bindings() {
    return Current();
}

const ControlBinding& ControlActions::Of(ControlAction action) {
    const auto& table = Bindings();
    size_t i = static_cast<size_t>(action);
    // A value outside the table, such as Count, gets the first row, so the reference has something
    // to refer to.
    return i < table.size() ? table[i] : table.front();
}

const ControlBinding& ControlActions::DefaultOf(ControlAction action) {
    const auto& table = Defaults();
    size_t i = static_cast<size_t>(action);
    return i < table.size() ? table[i] : table.front();
}

const ControlBinding* ControlActions::Find(std::string_view id) {
    for (const ControlBinding& b : Bindings()) {
        // The pointer leads into the live table, so a later Remap or Set of that action shows
        // through it.
        if (id == b.id) return &b;
    }
    return nullptr;
}

bool ControlActions::Remappable(ControlAction action) {
    // Asks the defaults, not the current keys: an action whose stored choice left it without keys
    // can still be given one.
    return !DefaultOf(action).keys.empty();
}

bool ControlActions::IsPadButton(KeyCode key) {
    return key >= K::JoystickButton0 && key <= K::JoystickButton19;
}

bool ControlActions::Overlap(ControlMode a, ControlMode b) {
    if (a == b) return true;
    // Tested before Anywhere, because course keys count only outside a run: Course shares keys
    // with no other mode, not even Anywhere.
    if (a == M::Course || b == M::Course) return false;
    // Driving, walking and dialogs never happen at once; keys for any time share with each.
    return a == M::Anywhere || b == M::Anywhere;
}

bool ControlActions::IsReserved(KeyCode key, ControlMode mode) {
    // The window's screenshot, fullscreen and overlay keys.
    if (key == K::F3 || key == K::F11 || key == K::F12) return true;
    // On foot, 1-9 pick weapons and R reloads.
    if (Overlap(mode, M::OnFoot)) {
        if (key >= K::Alpha1 && key <= K::Alpha9) return true;
        if (key == K::R) return true;
    }
    return false;
}

RemapOutcome ControlActions::Remap(ControlAction action, KeyCode key) {
    using Kind = RemapOutcome::Kind;
    // Each refusal returns before anything is written, so a failed remap leaves both actions as
    // they were.
    if (!Remappable(action) || key == K::None) return {Kind::NotRemappable};
    ControlBinding& binding = CurrentOf(action);
    const bool pad = IsPadButton(key);
    // A key is compared with and stored among its own kind only, so choosing a pad button leaves
    // the keyboard keys alone.
    auto kindOf = [pad](ControlBinding& b) -> std::vector<KeyCode>& {
        return pad ? b.buttons : b.keys;
    };
    std::vector<KeyCode>& mine = kindOf(binding);
    // Only a sole key counts as already bound. ThrottleUp on W and Up, asked for W, carries on and
    // drops Up.
    if (mine.size() == 1 && mine.front() == key) return {Kind::AlreadyBound};
    if (IsReserved(key, binding.mode)) return {Kind::Reserved};
    ControlBinding* giver = nullptr;
    for (ControlBinding& other : Current()) {
        // Rows of modes that do not overlap are passed over: giving W to Jump takes it from
        // MoveForward, which keeps Up, but leaves ThrottleUp its W.
        if (other.action == action || !Overlap(other.mode, binding.mode)) continue;
        if (!Contains(kindOf(other), key)) continue;
        // With the defaults, asking for E for Jump ends here, since StepOutOrIn has no other key.
        if (kindOf(other).size() == 1) return {Kind::OnlyKeyOfOther, other.action};
        giver = &other;
    }
    RemapOutcome outcome{Kind::Bound};
    if (giver) {
        std::vector<KeyCode>& theirs = kindOf(*giver);
        theirs.erase(std::remove(theirs.begin(), theirs.end(), key), theirs.end());
        outcome = {Kind::Moved, giver->action};
    }
    // Replaces the whole list of this kind, so earlier alternatives go too.
    mine = {key};
    return outcome;
}

// Stores what it is given, without the reserved, overlap and last-key rules of Remap. Both lists
// are replaced, so an empty one clears that kind; an action outside the table is ignored.
void ControlActions::Set(ControlAction action, std::vector<KeyCode> keys,
                         std::vector<KeyCode> buttons) {
    if (static_cast<size_t>(action) >= Current().size()) return;
    ControlBinding& binding = CurrentOf(action);
    binding.keys = std::move(keys);
    binding.buttons = std::move(buttons);
}

void ControlActions::ResetToDefaults() {
    // Copies the rows, so later remaps leave the defaults untouched.
    Current() = Defaults();
}

std::string ControlActions::KeyLabel(KeyCode key) {
    switch (key) {
        case kPadA:
            return "A";
        case kPadB:
            return "B";
        case kPadX:
            return "X";
        case kPadY:
            return "Y";
        case kPadBack:
            return "Back";
        case kPadStart:
            return "Start";
        case kPadLeftShoulder:
            return "LB";
        case kPadRightShoulder:
            return "RB";
        case K::Mouse0:
            return "Left mouse";
        case K::Mouse1:
            return "Right mouse";
        case K::Mouse2:
            return "Middle mouse";
        case K::UpArrow:
            return "Up";
        case K::DownArrow:
            return "Down";
        case K::LeftArrow:
            return "Left";
        case K::RightArrow:
            return "Right";
        case K::LeftShift:
            return "Left Shift";
        case K::RightShift:
            return "Right Shift";
        case K::LeftControl:
            return "Left Ctrl";
        case K::RightControl:
            return "Right Ctrl";
        case K::LeftAlt:
            return "Left Alt";
        case K::RightAlt:
            return "Right Alt";
        case K::KeypadEnter:
            return "Keypad Enter";
        default:
            break;
    }
    // Digit keys are turned into their character by their offset from Alpha0: Alpha5 gives '0' +
    // 5, the text "5".
    if (key >= K::Alpha0 && key <= K::Alpha9)
        return std::string(
            1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(K::Alpha0))));
    // Reached only by pad buttons without a name in the switch; JoystickButton12 becomes "Pad 12".
    if (IsPadButton(key))
        return "Pad " +
               std::to_string(static_cast<int>(key) - static_cast<int>(K::JoystickButton0));
    return KeyCodeName(key);
}

namespace {

std::string Joined(const std::vector<KeyCode>& keys) {
    std::string text;
    for (KeyCode key : keys) {
        // Summary cuts at this same separator to find the first key, so the two must change
        // together.
        if (!text.empty()) text += " / ";
        text += ControlActions::KeyLabel(key);
    }
    return text;
}

}  // namespace

std::string ControlActions::KeyboardText(const ControlBinding& b) {
    return Joined(b.keys);
}

std::string ControlActions::PadText(const ControlBinding& b) {
    std::string text = Joined(b.buttons);
    // The stick or trigger name is used only while no button is bound: once ThrottleUp has a pad
    // button, its text shows that instead of "RT". The null test matters because a std::string
    // cannot be assigned from a null pointer.
    if (b.padText && text.empty()) text = b.padText;
    return text;
}

std::string ControlActions::KeyText(const ControlBinding& b) {
    std::string keys = KeyboardText(b);
    std::string pad = PadText(b);
    // Either half may be empty and then brings no separator: Look has only its pad text, and
    // Crouch by default only "Left Shift".
    if (keys.empty()) return pad;
    return pad.empty() ? keys : keys + " / " + pad;
}

std::string ControlActions::HelpText(ControlMode mode) {
    std::string text;
    for (const ControlBinding& b : Bindings()) {
        // Matches the exact mode, so actions for Anywhere are not in the driving or on-foot text
        // and need a call of their own.
        if (b.mode != mode) continue;
        if (!text.empty()) text += "\n";
        text += b.label;
        text += ":  ";
        text += KeyText(b);
    }
    return text;
}

std::string ControlActions::Summary(ControlMode mode) {
    std::string text;
    for (const ControlBinding& b : Bindings()) {
        if (b.mode != mode) continue;
        std::string keys = KeyText(b);
        // "W / Up / RT" is cut to "W". Without a separator, find returns npos and substr keeps the
        // whole text.
        std::string first = keys.substr(0, keys.find(" / "));
        std::string label = b.label;
        // Lowers the first letter so the label reads on after the key, as in "W throttle up". The
        // cast to unsigned char is needed because tolower is undefined for negative values other
        // than EOF.
        if (!label.empty())
            label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
        if (!text.empty()) text += "   ";
        text += first + " " + label;
    }
    return text;
}

bool ControlActions::IsOnFootButton(std::string_view name) {
    // These names are fixed and do not follow the player's remapping.
    return name == "Jump" || name == "Fire1" || name == "Fire2" || name == "Fire3" ||
           name == "PickUp";
}

bool ControlActions::IsOnFootAxis(std::string_view name) {
    return name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y" ||
           name == "Mouse ScrollWheel";
}

bool ControlActions::IsKeyOf(ControlMode mode, KeyCode key) {
    for (const ControlBinding& b : Bindings()) {
        // Compares the exact mode rather than using Overlap: a key bound only to an Anywhere
        // action, such as Escape by default, is not reported as an on-foot key.
        if (b.mode != mode) continue;
        if (Contains(b.keys, key) || Contains(b.buttons, key)) return true;
    }
    // The weapon keys belong to the on-foot fight.
    if (mode == ControlMode::OnFoot && key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return true;
    return false;
}

}  // namespace touch
