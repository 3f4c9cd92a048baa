// Scenario commands that feed the input layer, applied at the start of the next frame:
//   key.down W   key.up W   key.tap Y   button.down Jump   button.up Jump   axis Vertical 1
//   mouse.down 0   mouse.up 0   mouse.move 640 360   touch.down 0 100 200   touch.move ...
//   touch.up 0 100 200   focus.lost (the window loses focus: what it held is let go)
// Positions are pixels from the bottom-left corner of the screen.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/harness/ScenarioCommands.h"
#include "kits/touch/InputEvent.h"
#include "kits/touch/InputSystem.h"
#include "kits/touch/OnScreenButton.h"
#include "kits/touch/OnScreenJoystick.h"
#include "kits/touch/PointerPosition.h"

namespace touch {
namespace {

using engine::Error;
using engine::Result;
using engine::ScenarioArgs;
using T = InputEvent::Type;

Result<void> Fail(std::string message) {
    return Error{std::move(message)};
}

// The whole text must be a number: "1.5" passes, while "1.5x", "+1" and an empty string are
// refused. "nan" and "inf" do parse, so callers must reject non-finite values themselves.
std::optional<float> Number(const std::string& text) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Queues an event that carries a key, a name or a value. It has no position parameter, so the
// mouse and touch commands fill in their events themselves.
void Push(T type, KeyCode key = KeyCode::None, std::string name = {}, float value = 0.0f) {
    InputEvent e;
    e.type = type;
    e.source = kScenarioSource;
    e.key = key;
    e.name = std::move(name);
    e.value = value;
    InputQueue::Push(std::move(e));
}

// Some component of the loaded scenes answers `matches`.
bool AnyComponent(const std::function<bool(const engine::Component&)>& matches) {
    engine::World* world = engine::World::currentOrNull();
    if (!world) return false;
    // Searches depth first and stops at the first match. It is a named std::function because the
    // lambda has to call itself for the children. Nothing here tests whether an object is active,
    // so a match on a hidden widget counts as well.
    std::function<bool(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
        for (const auto& c : o.components()) {
            if (matches(*c)) return true;
        }
        for (const engine::Transform* child : o.transform().children()) {
            if (visit(child->gameObject())) return true;
        }
        return false;
    };
    for (const engine::GameObject* root : world->roots()) {
        if (visit(*root)) return true;
    }
    return false;
}

// A button name is known when the layer knows it or an on-screen button emits it.
bool KnownButton(const std::string& name) {
    // The input system is asked first, as that is cheaper than walking the scenes. Without one, an
    // on-screen button in a loaded scene can still make the name known.
    InputSystem* input = InputSystem::current();
    if (input && input->IsKnownButton(name)) return true;
    return AnyComponent([&](const engine::Component& c) {
        auto* b = dynamic_cast<const OnScreenButton*>(&c);
        return b && b->button == name;
    });
}

bool KnownAxis(const std::string& name) {
    // The standard names need no input system and no loaded scene.
    if (InputSystem::IsStandardAxis(name)) return true;
    InputSystem* input = InputSystem::current();
    if (input && input->IsKnownAxis(name)) return true;
    return AnyComponent([&](const engine::Component& c) {
        auto* j = dynamic_cast<const OnScreenJoystick*>(&c);
        return j && (j->horizontalAxis == name || j->verticalAxis == name);
    });
}

// Builds the handler for one command. The types are copied into it, but the command name is kept
// as a pointer, so it must outlive the handler, as a string literal does.
engine::ScenarioHandler KeyCommand(const char* command, std::vector<T> types) {
    return [command, types](const ScenarioArgs& args) -> Result<void> {
        if (args.size() != 1) return Fail(fmt::format("{}: expected one key name", command));
        auto key = ParseKeyCode(args[0]);
        // "None" is a name the parser accepts, but it stands for no key, so it is refused like a
        // misspelt one.
        if (!key || *key == KeyCode::None) {
            return Fail(fmt::format("{}: unknown key \"{}\"", command, args[0]));
        }
        for (T type : types) Push(type, *key);
        return {};
    };
}

engine::ScenarioHandler ButtonCommand(const char* command, T type) {
    return [command, type](const ScenarioArgs& args) -> Result<void> {
        if (args.size() != 1) return Fail(fmt::format("{}: expected one button name", command));
        // Checked when the command runs, so the scene holding the on-screen button must be loaded
        // by then. A misspelt name fails the scenario command instead of quietly pressing nothing.
        if (!KnownButton(args[0])) {
            return Fail(
                fmt::format("{}: no button \"{}\" (standard: Jump, Fire1, Fire2, Fire3, "
                            "Submit, Cancel, PickUp; or one an on-screen button emits)",
                            command, args[0]));
        }
        Push(type, KeyCode::None, args[0]);
        return {};
    };
}

Result<void> AxisCommand(const ScenarioArgs& args) {
    if (args.size() != 2) return Fail("axis: expected an axis name and a value");
    auto value = Number(args[1]);
    // Number lets "nan" and "inf" through, so they are stopped here. Finite values are not limited
    // to -1..1, since mouse motion axes can go beyond it.
    if (!value || !std::isfinite(*value)) {
        return Fail(fmt::format("axis: \"{}\" is not a finite number", args[1]));
    }
    if (!KnownAxis(args[0])) {
        return Fail(
            fmt::format("axis: no axis \"{}\" (standard: Horizontal, Vertical, Mouse X, "
                        "Mouse Y, Mouse ScrollWheel; or one an on-screen stick drives)",
                        args[0]));
    }
    Push(T::Axis, KeyCode::None, args[0], *value);
    return {};
}

// Mouse buttons are key codes, so these commands queue the same KeyDown and KeyUp events as the
// keyboard ones.
engine::ScenarioHandler MouseButtonCommand(const char* command, T type) {
    return [command, type](const ScenarioArgs& args) -> Result<void> {
        // A wrong argument count becomes an empty number, so both mistakes end in the one message
        // below.
        auto n = args.size() == 1 ? Number(args[0]) : std::nullopt;
        // The range is checked before the conversion: NaN and huge numbers never reach it.
        if (!n || !(*n >= 0 && *n <= 6) || *n != std::floor(*n)) {
            return Fail(fmt::format("{}: expected a mouse button number 0..6", command));
        }
        // The checks above keep MouseKey within its 0..6: "3" gives Mouse3, while "2.5" fails the
        // floor test and "7" the range.
        Push(type, MouseKey(static_cast<int>(*n)));
        return {};
    };
}

Result<void> MouseMove(const ScenarioArgs& args) {
    auto x = args.size() == 2 ? Number(args[0]) : std::nullopt;
    auto y = args.size() == 2 ? Number(args[1]) : std::nullopt;
    if (!x || !y) return Fail("mouse.move: expected two numbers, X and Y");
    // Numbers that parse may still be non-finite or off the screen; Refusal covers both and
    // supplies the rest of the message.
    if (auto why = PointerPosition::Refusal(*x, *y)) return Fail("mouse.move: " + *why);
    InputEvent e;
    e.type = T::MouseMove;
    e.source = kScenarioSource;
    e.position = {*x, *y};
    InputQueue::Push(std::move(e));
    return {};
}

// Serves down, move and up alike, so a lift also needs a position on the screen. Each argument is
// checked before the event is built, and a refused command queues nothing.
engine::ScenarioHandler TouchCommand(const char* command, T type) {
    return [command, type](const ScenarioArgs& args) -> Result<void> {
        auto id = args.size() == 3 ? Number(args[0]) : std::nullopt;
        auto x = args.size() == 3 ? Number(args[1]) : std::nullopt;
        auto y = args.size() == 3 ? Number(args[2]) : std::nullopt;
        if (!id || !x || !y)
            return Fail(fmt::format("{}: expected a finger number, X and Y", command));
        // Written as a negated range so that NaN, which fails both comparisons, is refused before
        // the cast to an integer below. Finger 255 is accepted; 256 and 1.5 are not.
        if (!(*id >= 0 && *id <= PointerPosition::kMaxScriptFinger) || *id != std::floor(*id)) {
            return Fail(fmt::format("{}: finger \"{}\" is not a whole number 0..{}", command,
                                    args[0], PointerPosition::kMaxScriptFinger));
        }
        if (auto why = PointerPosition::Refusal(*x, *y)) {
            return Fail(fmt::format("{}: {}", command, *why));
        }
        InputEvent e;
        e.type = type;
        e.source = kScenarioSource;
        e.id = static_cast<long long>(*id);
        e.position = {*x, *y};
        InputQueue::Push(std::move(e));
        return {};
    };
}

Result<void> FocusLost(const ScenarioArgs& args) {
    if (!args.empty()) return Fail("focus.lost: takes no arguments");
    InputEvent e;
    e.type = T::ReleaseAll;
    // Sent under the desktop source rather than the scenario one, because it stands in for the
    // window losing focus and concerns what the window's own input holds.
    e.source = kDesktopSource;
    InputQueue::Push(std::move(e));
    return {};
}

// Registration happens as a side effect of initialising this constant, before any scenario runs.
// The && chain goes in order and stops at the first call that returns false, so the commands after
// it would not be registered. A new command joins the chain with its name given twice where the
// handler uses it in messages.
const bool kRegistered =
    engine::RegisterScenarioCommand("focus.lost", FocusLost) &&
    engine::RegisterScenarioCommand("key.down", KeyCommand("key.down", {T::KeyDown})) &&
    engine::RegisterScenarioCommand("key.up", KeyCommand("key.up", {T::KeyUp})) &&
    // Down and up in one batch: pressed in the next frame, released in the one after.
    engine::RegisterScenarioCommand("key.tap", KeyCommand("key.tap", {T::KeyDown, T::KeyUp})) &&
    engine::RegisterScenarioCommand("button.down", ButtonCommand("button.down", T::ButtonDown)) &&
    engine::RegisterScenarioCommand("button.up", ButtonCommand("button.up", T::ButtonUp)) &&
    engine::RegisterScenarioCommand("axis", AxisCommand) &&
    engine::RegisterScenarioCommand("mouse.down", MouseButtonCommand("mouse.down", T::KeyDown)) &&
    engine::RegisterScenarioCommand("mouse.up", MouseButtonCommand("mouse.up", T::KeyUp)) &&
    engine::RegisterScenarioCommand("mouse.move", MouseMove) &&
    engine::RegisterScenarioCommand("touch.down", TouchCommand("touch.down", T::TouchDown)) &&
    engine::RegisterScenarioCommand("touch.move", TouchCommand("touch.move", T::TouchMove)) &&
    engine::RegisterScenarioCommand("touch.up", TouchCommand("touch.up", T::TouchUp));

}  // namespace
}  // namespace touch
