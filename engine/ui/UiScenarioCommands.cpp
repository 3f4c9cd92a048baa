// Scenario commands that work the screen widgets as a player would:
//   click "Canvas/PausePanel/Resume"     slider "Canvas/Throttle" 0.5     toggle "Canvas/Fwd" on
//   press "Canvas/Fire"  ...  release "Canvas/Fire"     (held controls: down, then up and click)
//   tap "Canvas/Levels/Level3/Lock"    (a mouse press and release at the middle of the object's
//   rect: whatever is on top there takes it, as a player's click would)
#include <fmt/format.h>

#include <charconv>
#include <map>

#include "engine/core/World.h"
#include "engine/harness/ScenarioCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Result<void> Fail(std::string message) {
    return Error{std::move(message)};
}

// The widget of type T at `path`, shown and pressable, or why not.
template <class T>
Result<T*> PressableWidget(const std::string& command, const std::string& path, const char* kind) {
    // A missing world is reported the same way as a missing object. The checks run from existence
    // to visibility to interactability, so the message names the first obstacle.
    World* world = World::currentOrNull();
    GameObject* object = world ? world->FindByPath(path) : nullptr;
    if (!object) return Error{fmt::format("{}: no object at \"{}\"", command, path)};
    T* widget = object->GetComponent<T>();
    if (!widget) return Error{fmt::format("{}: \"{}\" has no {}", command, path, kind)};
    if (!widget->IsShown()) {
        return Error{fmt::format("{}: the {} \"{}\" is hidden", command, kind, path)};
    }
    if (!widget->IsInteractable()) {
        return Error{fmt::format("{}: the {} \"{}\" is not pressable", command, kind, path)};
    }
    return widget;
}

// Acts on the widget directly, without a screen position, so something drawn over it does not stop
// the click; TapWidget is the command that respects what is on top.
Result<void> Click(const ScenarioArgs& args) {
    if (args.size() != 1) return Fail("click: expected one object path");
    World* world = World::currentOrNull();
    GameObject* object = world ? world->FindByPath(args[0]) : nullptr;
    // A toggle without a button flips, as a tap on it would.
    if (object && !object->GetComponent<Button>() && object->GetComponent<Toggle>()) {
        // Only reached when the object has no Button; with both components the button is pressed
        // and the toggle is left to react by itself.
        auto toggle = PressableWidget<Toggle>("click", args[0], "toggle");
        if (!toggle) return Fail(toggle.error());
        toggle.value()->SetIsOn(!toggle.value()->isOn());
        return {};
    }
    // A path that matches no object also ends up here, and PressableWidget supplies the error
    // text.
    auto button = PressableWidget<Button>("click", args[0], "button");
    if (!button) return Fail(button.error());
    button.value()->Press();
    return {};
}

Result<void> SetSlider(const ScenarioArgs& args) {
    if (args.size() != 2) return Fail("slider: expected an object path and a value");
    float value = 0.0f;
    const std::string& text = args[1];
    // The whole text must be consumed: "0.5x" parses as 0.5 but stops before the x, so it is
    // refused. A leading space or plus sign is refused too.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return Fail(fmt::format("slider: \"{}\" is not a number", text));
    }
    auto slider = PressableWidget<Slider>("slider", args[0], "slider");
    if (!slider) return Fail(slider.error());
    slider.value()->SetValue(value);
    return {};
}

Result<void> SetToggle(const ScenarioArgs& args) {
    // The state is given outright rather than flipped, so repeating the command asks for the same
    // state again.
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
        return Fail("toggle: expected an object path and on or off");
    }
    auto toggle = PressableWidget<Toggle>("toggle", args[0], "toggle");
    if (!toggle) return Fail(toggle.error());
    toggle.value()->SetIsOn(args[1] == "on");
    return {};
}

// Each pressed path holds a pointer of its own, well away from the mouse's and the fingers'.
std::map<std::string, int>& PressedPaths() {
    // Lives across commands, because a release has to find the pointer id that an earlier press
    // used. Entries are not removed on release, so a path keeps its id and the map's size is a
    // free number for the next one.
    static std::map<std::string, int> paths;
    return paths;
}
constexpr int kFirstScriptPointer = 1000;

// Hands the press straight to the object's handler instead of raycasting, and leaves the pointer
// down until a release command or a cancel ends it.
Result<void> PressWidget(const ScenarioArgs& args) {
    if (args.size() != 1) return Fail("press: expected one object path");
    const std::string& path = args[0];
    World* world = World::currentOrNull();
    UiSystem* ui = UiSystem::current();
    GameObject* object = world ? world->FindByPath(path) : nullptr;
    if (!object || !ui) return Fail(fmt::format("press: no object at \"{}\"", path));
    Component* handler = nullptr;
    // The first component that handles pointers is chosen even if it is disabled; the check below
    // then reports the object as hidden.
    for (const auto& c : object->components()) {
        if (dynamic_cast<PointerHandler*>(c.get())) {
            handler = c.get();
            break;
        }
    }
    if (!handler) return Fail(fmt::format("press: \"{}\" has nothing that takes presses", path));
    const Canvas* canvas = object->GetComponentInParent<Canvas>();
    if (!handler->isActiveAndEnabled() || !canvas || !canvas->isShown()) {
        return Fail(fmt::format("press: \"{}\" is hidden", path));
    }
    // Only selectables can be asked whether they are interactable. Other handlers go on to
    // PressHandler, which sends no down event if they do not accept the pointer.
    if (auto* selectable = dynamic_cast<Selectable*>(handler);
        selectable && !selectable->IsInteractable()) {
        return Fail(fmt::format("press: \"{}\" is not pressable", path));
    }
    auto& paths = PressedPaths();
    // The right side is evaluated before paths[path] inserts the entry, so the first path gets
    // 1000 and the second 1001. Pressing a path that is still down reuses its id, and PressHandler
    // cancels the earlier press first.
    if (!paths.count(path)) paths[path] = kFirstScriptPointer + static_cast<int>(paths.size());
    ui->PressHandler(paths[path], *handler);
    return {};
}

Result<void> ReleaseWidget(const ScenarioArgs& args) {
    if (args.size() != 1) return Fail("release: expected one object path");
    auto it = PressedPaths().find(args[0]);
    UiSystem* ui = UiSystem::current();
    // Being in the map only shows that the path was pressed at some time, so the system is asked
    // whether its pointer is still down.
    if (it == PressedPaths().end() || !ui || !ui->IsPressed(it->second)) {
        return Fail(fmt::format("release: \"{}\" is not pressed", args[0]));
    }
    ui->ReleaseHandler(it->second);
    return {};
}

// Succeeds whenever the object exists and is active, even if another widget, or none, takes the
// tap; a script has to check the effect separately.
Result<void> TapWidget(const ScenarioArgs& args) {
    if (args.size() != 1) return Fail("tap: expected one object path");
    World* world = World::currentOrNull();
    UiSystem* ui = UiSystem::current();
    GameObject* object = world ? world->FindByPath(args[0]) : nullptr;
    if (!object || !ui) return Fail(fmt::format("tap: no object at \"{}\"", args[0]));
    if (!object->activeInHierarchy()) return Fail(fmt::format("tap: \"{}\" is hidden", args[0]));
    Vector2 at = RectTransform::FrameOf(*object).ToPixels().center();
    // Uses the real mouse pointer, so a mouse press already in progress is cancelled first. With
    // no widget at that point, the press can go on to a collider, as a mouse press would.
    ui->PointerDown(kMousePointer, at);
    ui->PointerUp(kMousePointer, at);
    return {};
}

// Registration happens as a side effect of initialising this constant. The && chain stops at the
// first command that fails to register, leaving those after it out.
const bool kRegistered =
    RegisterScenarioCommand("click", Click) && RegisterScenarioCommand("press", PressWidget) &&
    RegisterScenarioCommand("release", ReleaseWidget) &&
    RegisterScenarioCommand("tap", TapWidget) &&
    RegisterScenarioCommand("slider", SetSlider) && RegisterScenarioCommand("toggle", SetToggle);

}  // namespace
}  // namespace engine
