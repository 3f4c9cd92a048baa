// What the bot touches the game with: the same on-screen buttons, sliders, keys, axes and
// pointer a player has, sent through the scenario language's input commands so a bot's run
// reads like a scripted one and never reaches inside the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace runner {
class ScenarioRunner;
}

namespace bot {

class BotHands {
public:
    explicit BotHands(runner::ScenarioRunner& scenario) : mScenario(scenario) {}

    // A pointer click at the middle of a shown widget.
    engine::Result<void> Tap(const std::string& path);
    // A press of a shown, pressable button.
    engine::Result<void> Click(const std::string& path);
    // A finger held down on an on-screen control, and lifted.
    engine::Result<void> Press(const std::string& path);
    engine::Result<void> Release(const std::string& path);
    // A key pressed and let go between two frames.
    engine::Result<void> KeyTap(const std::string& key);
    // The slider's handle dragged to a value.
    engine::Result<void> Slide(const std::string& path, float value);
    engine::Result<void> KeyDown(const std::string& key);
    engine::Result<void> KeyUp(const std::string& key);
    engine::Result<void> ButtonDown(const std::string& name);
    engine::Result<void> ButtonUp(const std::string& name);
    // An axis held at a value until set again.
    engine::Result<void> Axis(const std::string& name, float value);
    void Frames(long count);

    // Every command sent so far, one scenario line each (frames included).
    const std::vector<std::string>& lines() const { return mLines; }

private:
    engine::Result<void> Send(std::vector<std::string> words);

    runner::ScenarioRunner& mScenario;
    std::vector<std::string> mLines;
    long mPendingFrames = 0;
};

}  // namespace bot
