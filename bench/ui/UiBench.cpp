// What the screen widgets and the input layer cost per frame: sampling input with nothing
// happening and with a finger on the stick, building the draw list of a busy screen, and a
// hit test on it. The screen: 20 panels of 10 buttons, each with an image and a label.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/Input.h"
#include "kits/touch/InputEvent.h"
#include "kits/touch/OnScreenJoystick.h"

using namespace engine;

namespace {

// Builds one crowded canvas in a new world, which each benchmark constructs before its timed loop
// so that the set-up stays out of the figures. The two input cases run a whole world frame and
// then read an axis, so they time everything the frame does, not the input layer alone. The draw
// list and hit test cases call the UI system directly through `ui`, with no world frame run first.
struct Screenful {
    Screenful() {
        SetLogEcho(false);
        Screen::Reset();
        world = std::make_unique<World>();
        GameObject* canvas = world->CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        // No panel is given a position of its own, so all 20 lie on the same spot. Inside each,
        // the button offsets run from -250 to 200: a step of 50 against a height of 40 leaves a
        // gap of 10.
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = world->CreateGameObject("Panel", &canvas->transform());
            auto* rect = panel->AddComponent<RectTransform>();
            rect->sizeDelta = {600, 600};
            panel->AddComponent<Image>();
            for (int b = 0; b < 10; ++b) {
                GameObject* button = world->CreateGameObject("Button", &panel->transform());
                auto* r = button->AddComponent<RectTransform>();
                r->anchoredPosition = {0.0f, -250.0f + 50.0f * b};
                r->sizeDelta = {200, 40};
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                GameObject* label = world->CreateGameObject("Label", &button->transform());
                label->AddComponent<RectTransform>()->StretchToParent();
                label->AddComponent<Text>()->text = "<b>Button</b>";
            }
        }
        GameObject* stick = world->CreateGameObject("Stick", &canvas->transform());
        auto* r = stick->AddComponent<RectTransform>();
        // Anchors and pivot share the (0, 0) corner, so the 200 by 200 stick has its middle at
        // (100, 100), where the drag benchmark puts its finger down.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->sizeDelta = {200, 200};
        stick->AddComponent<Image>();
        stick->AddComponent<touch::OnScreenJoystick>();
        ui = world->system<UiSystem>();
    }
    std::unique_ptr<World> world;
    UiSystem* ui = nullptr;
};

void BM_InputFrameIdle(benchmark::State& state) {
    Screenful s;
    for (auto _ : state) {
        s.world->Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(touch::Input::GetAxis("Horizontal"));
    }
}
BENCHMARK(BM_InputFrameIdle);

void BM_InputFrameDraggingTheStick(benchmark::State& state) {
    Screenful s;
    touch::InputEvent down;
    down.type = touch::InputEvent::Type::TouchDown;
    down.position = {100, 100};
    // Pushed once and never followed by a touch up, so the finger stays down through the whole
    // timed loop.
    touch::InputQueue::Push(down);
    float x = 100.0f;
    for (auto _ : state) {
        touch::InputEvent move;
        move.type = touch::InputEvent::Type::TouchMove;
        // Sweeps right by 1 a frame: from 100 it climbs to 191, which is over 190, so the next
        // move jumps back to 10.
        x = x > 190.0f ? 10.0f : x + 1.0f;
        move.position = {x, 100};
        touch::InputQueue::Push(move);
        s.world->Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(touch::Input::GetAxisRaw("Horizontal"));
    }
}
BENCHMARK(BM_InputFrameDraggingTheStick);

void BM_DrawList(benchmark::State& state) {
    Screenful s;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->BuildDrawList());
}
BENCHMARK(BM_DrawList);

void BM_HitTest(benchmark::State& state) {
    Screenful s;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->Raycast({640, 360}));
}
BENCHMARK(BM_HitTest);

}  // namespace

BENCHMARK_MAIN();
