// The scenario commands a recorded replay adds to the language (see Recorder.h):
//   seed N                          reseeds the game's random draws
//   setting NAME VALUE              sets a setting, as the settings file would
//   screen WIDTH HEIGHT             the screen's size in pixels (the window was resized)
//   input TYPE SOURCE FIELDS...     one event for the input layer, exactly as it reached it:
//     input KeyDown|KeyUp SOURCE KEY          input ButtonDown|ButtonUp SOURCE NAME
//     input Axis SOURCE NAME VALUE            input MouseMove SOURCE X Y DX DY
//     input MouseWheel SOURCE VALUE           input TouchDown|TouchMove|TouchUp|TouchCancel
//     input ReleaseAll SOURCE                       SOURCE ID X Y
//   SOURCE is desktop, scenario or touchmouse; positions are the game's screen pixels (origin
//   bottom-left). `replay` and `frame` are the runner's own (Scenario.cpp).
#include <fmt/format.h>

#include <charconv>
#include <map>

#include "engine/core/Random.h"
#include "engine/harness/ScenarioCommands.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Screen.h"
#include "kits/touch/InputEvent.h"

namespace runner {
namespace {

using engine::Error;
using engine::Result;
using engine::ScenarioArgs;
using T = touch::InputEvent::Type;

template <class N>
bool Parse(const std::string& text, N& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

Result<void> Seed(const ScenarioArgs& args) {
    uint64_t seed = 0;
    if (args.size() != 1 || !Parse(args[0], seed)) {
        return Error{"seed: expected one whole number of at least 0"};
    }
    engine::Random::Seed(seed);
    return {};
}

Result<void> SetSetting(const ScenarioArgs& args) {
    if (args.size() != 2) return Error{"usage: setting NAME VALUE"};
    engine::SettingBase* setting = engine::Settings::Find(args[0]);
    if (!setting) return Error{fmt::format("setting: no setting \"{}\"", args[0])};
    nlohmann::json value = args[1];
    if (setting->typeName() != "string") {
        value = nlohmann::json::parse(args[1], nullptr, false);
    }
    if (value.is_discarded() || !setting->Assign(value)) {
        return Error{fmt::format("setting: {} expects a {}, got \"{}\"", args[0],
                                 setting->typeName(), args[1])};
    }
    return {};
}

Result<void> Screen(const ScenarioArgs& args) {
    int width = 0, height = 0;
    if (args.size() != 2 || !Parse(args[0], width) || !Parse(args[1], height) || width < 1 ||
        height < 1 || width > 16384 || height > 16384) {
        return Error{"screen: expected a width and a height in pixels, 1 to 16384"};
    }
    engine::Screen::SetResolution(width, height);
    return {};
}

struct EventShape {
    T type;
    size_t fields;  // after the source
};

const std::map<std::string, EventShape, std::less<>>& Shapes() {
    static const std::map<std::string, EventShape, std::less<>> shapes = {
        {"KeyDown", {T::KeyDown, 1}},
        {"KeyUp", {T::KeyUp, 1}},
        {"ButtonDown", {T::ButtonDown, 1}},
        {"ButtonUp", {T::ButtonUp, 1}},
        {"Axis", {T::Axis, 2}},
        {"MouseMove", {T::MouseMove, 4}},
        {"MouseWheel", {T::MouseWheel, 1}},
        {"TouchDown", {T::TouchDown, 3}},
        {"TouchMove", {T::TouchMove, 3}},
        {"TouchUp", {T::TouchUp, 3}},
        {"TouchCancel", {T::TouchCancel, 3}},
        {"ReleaseAll", {T::ReleaseAll, 0}},
    };
    return shapes;
}

Result<void> Input(const ScenarioArgs& args) {
    if (args.size() < 2) return Error{"usage: input TYPE SOURCE FIELDS..."};
    auto shape = Shapes().find(args[0]);
    if (shape == Shapes().end()) return Error{fmt::format("input: unknown event \"{}\"", args[0])};
    touch::InputEvent e;
    e.type = shape->second.type;
    if (args[1] == "desktop") {
        e.source = touch::kDesktopSource;
    } else if (args[1] == "scenario") {
        e.source = touch::kScenarioSource;
    } else if (args[1] == "touchmouse") {
        e.source = touch::kTouchMouseSource;
    } else {
        return Error{
            fmt::format("input: unknown source \"{}\" (desktop, scenario or touchmouse)", args[1])};
    }
    if (args.size() != 2 + shape->second.fields) {
        return Error{fmt::format("input {}: expected {} value(s) after the source, got {}", args[0],
                                 shape->second.fields, args.size() - 2)};
    }
    auto number = [&](size_t i, float& out) -> Result<void> {
        if (Parse(args[i], out)) return {};
        return Error{fmt::format("input {}: \"{}\" is not a number", args[0], args[i])};
    };
    Result<void> ok;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp: {
            auto key = touch::ParseKeyCode(args[2]);
            if (!key) return Error{fmt::format("input {}: unknown key \"{}\"", args[0], args[2])};
            e.key = *key;
            break;
        }
        case T::ButtonDown:
        case T::ButtonUp:
            e.name = args[2];
            break;
        case T::Axis:
            e.name = args[2];
            ok = number(3, e.value);
            break;
        case T::MouseMove:
            if (!(ok = number(2, e.position.x))) break;
            if (!(ok = number(3, e.position.y))) break;
            if (!(ok = number(4, e.delta.x))) break;
            ok = number(5, e.delta.y);
            break;
        case T::MouseWheel:
            ok = number(2, e.value);
            break;
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel:
            if (!Parse(args[2], e.id)) {
                return Error{fmt::format("input {}: \"{}\" is not a finger id", args[0], args[2])};
            }
            if (!(ok = number(3, e.position.x))) break;
            ok = number(4, e.position.y);
            break;
        case T::ReleaseAll:
            break;
    }
    if (!ok) return ok;
    touch::InputQueue::Push(std::move(e));
    return {};
}

const bool kRegistered = engine::RegisterScenarioCommand("seed", Seed) &&
                         engine::RegisterScenarioCommand("setting", SetSetting) &&
                         engine::RegisterScenarioCommand("screen", Screen) &&
                         engine::RegisterScenarioCommand("input", Input);

}  // namespace
}  // namespace runner
