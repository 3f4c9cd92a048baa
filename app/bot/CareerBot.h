// The play-testing bot: plays career levels from the main menu the way a player does and
// reports each level's outcome.
#pragma once

#include <string>
#include <vector>

#include "app/bot/LevelResult.h"
#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace runner {
class ScenarioRunner;
}

namespace bot {

struct LevelRange {
    int first = 1;
    int last = 10;
};

// "N" or "A-B" with 1 <= A <= B <= 10.
engine::Result<LevelRange> ParseLevelRange(const std::string& text);

class CareerBot {
public:
    CareerBot(engine::World& world, runner::ScenarioRunner& scenario)
        : mWorld(world), mScenario(scenario) {}

    // Plays the levels in order from the main menu. A range that starts past level 1 starts
    // from a save that has unlocked its first level.
    std::vector<LevelResult> Play(LevelRange levels);

private:
    engine::World& mWorld;
    runner::ScenarioRunner& mScenario;
};

}  // namespace bot
