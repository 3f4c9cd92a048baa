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

}  // namespace

const std::vector<ControlBinding>& ControlActions::Bindings() {
    static const std::vector<ControlBinding> table = {
        {A::ThrottleUp,
         M::Driving,
         "Throttle up",
         {K::W, K::UpArrow},
         {},
         "RightTrigger",
         "W / RT"},
        {A::ThrottleDown,
         M::Driving,
         "Throttle down",
         {K::S, K::DownArrow},
         {},
         "LeftTrigger",
         "S / LT"},
        {A::Direction, M::Driving, "Forward / backward", {K::R}, {kPadX}},
        {A::Brake, M::Driving, "Emergency brake", {K::Space}, {kPadA}},
        {A::Horn, M::Driving, "Horn", {K::H}, {kPadLeftShoulder}},
        {A::Light, M::Driving, "Headlight", {K::F}, {kPadRightShoulder}},
        {A::Camera, M::Driving, "Camera", {K::C}, {kPadY}},
        {A::StepOutOrIn, M::Anywhere, "Step out / board the train", {K::E}, {kPadB}},
        {A::Pause, M::Anywhere, "Pause / resume", {K::Escape}, {kPadStart}},
        {A::Help, M::Anywhere, "Show these controls", {K::F1}, {kPadBack}},
        {A::Confirm,
         M::Anywhere,
         "Close the mission briefing",
         {K::Return, K::KeypadEnter},
         {kPadA}},
        {A::Move,
         M::OnFoot,
         "Walk",
         {K::W, K::A, K::S, K::D, K::UpArrow, K::DownArrow, K::LeftArrow, K::RightArrow},
         {},
         nullptr,
         "W A S D / left stick"},
        {A::Look, M::OnFoot, "Look", {}, {}, nullptr, "mouse / right stick"},
        {A::Jump, M::OnFoot, "Jump", {K::Space}, {kPadA}},
        {A::Crouch, M::OnFoot, "Crouch, slide", {K::LeftShift}, {}},
        {A::Fire,
         M::OnFoot,
         "Fire",
         {K::Mouse0, K::LeftControl},
         {kPadX},
         nullptr,
         "left mouse button"},
        {A::LeaveCourse, M::Course, "Leave the course", {K::L}, {}},
        {A::ResetRecord, M::Course, "Reset the speed record", {K::R}, {}},
    };
    return table;
}

const ControlBinding& ControlActions::Of(ControlAction action) {
    const auto& table = Bindings();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const ControlBinding& b) { return b.action == action; });
    return it != table.end() ? *it : table.front();
}

namespace {

std::string KeyText(const ControlBinding& b) {
    if (b.keyText) return b.keyText;
    std::string text;
    auto add = [&](const std::string& name) {
        if (!text.empty()) text += " / ";
        text += name;
    };
    for (KeyCode key : b.keys) add(KeyCodeName(key));
    for (KeyCode button : b.buttons) {
        switch (button) {
            case kPadA:
                add("A");
                break;
            case kPadB:
                add("B");
                break;
            case kPadX:
                add("X");
                break;
            case kPadY:
                add("Y");
                break;
            case kPadBack:
                add("Back");
                break;
            case kPadStart:
                add("Start");
                break;
            case kPadLeftShoulder:
                add("LB");
                break;
            case kPadRightShoulder:
                add("RB");
                break;
            default:
                add(KeyCodeName(button));
                break;
        }
    }
    return text;
}

}  // namespace

std::string ControlActions::HelpText(ControlMode mode) {
    std::string text;
    for (const ControlBinding& b : Bindings()) {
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
        std::string first = keys.substr(0, keys.find(" / "));
        std::string label = b.label;
        if (!label.empty())
            label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
        if (!text.empty()) text += "   ";
        text += first + " " + label;
    }
    return text;
}

bool ControlActions::IsOnFootButton(std::string_view name) {
    return name == "Jump" || name == "Fire1" || name == "Fire2" || name == "Fire3";
}

bool ControlActions::IsOnFootAxis(std::string_view name) {
    return name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y" ||
           name == "Mouse ScrollWheel";
}

bool ControlActions::IsKeyOf(ControlMode mode, KeyCode key) {
    for (const ControlBinding& b : Bindings()) {
        if (b.mode != mode) continue;
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return true;
        if (std::find(b.buttons.begin(), b.buttons.end(), key) != b.buttons.end()) return true;
    }
    // The weapon keys belong to the on-foot fight.
    if (mode == ControlMode::OnFoot && key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return true;
    return false;
}

}  // namespace touch
