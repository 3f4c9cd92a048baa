// A small screen for widget tests: scenes written as JSON, a probe whose methods buttons
// and sliders bind to, and a scenario runner to press them the way scripts do.
#pragma once

#include <string>
#include <vector>

#include "app/runner/Scenario.h"
#include "engine/core/Component.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

class UiProbe : public engine::Component {
public:
    void Ping() { ++pings; }
    void Add(float amount) { total += amount; }
    void Flag(bool on) { flags.push_back(on); }
    int pings = 0;
    float total = 0.0f;
    std::vector<bool> flags;
};

class UiFixture {
public:
    UiFixture() { engine::Screen::Reset(); }
    ~UiFixture() { engine::Screen::Reset(); }

    // Loads and wakes a scene; fails the test on a loader error.
    void Load(const std::string& json);
    engine::GameObject* At(const std::string& path) { return w.world().FindByPath(path); }
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::Result<void> Script(const std::string& text) {
        return runner.RunText(text, "ui.scenario");
    }
    engine::UiSystem& ui() { return *w.world().system<engine::UiSystem>(); }
    // Press and release the mouse pointer at a screen point.
    void Tap(engine::Vector2 at) {
        ui().PointerDown(engine::kMousePointer, at);
        ui().PointerUp(engine::kMousePointer, at);
    }

    testing_support::TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
};

}  // namespace ui_test
