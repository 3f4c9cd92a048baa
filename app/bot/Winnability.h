// The checks that tell, without playing, whether a career level can be won: the player can
// walk from where the cab lets him out to every enemy and to the parking place, and the
// ammunition the level hands out outweighs its enemies' health.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace runner {
class ScenarioRunner;
}

namespace bot {

// Ammunition must cover the enemies' health this many times over: shots miss.
constexpr float kAmmunitionMargin = 1.5f;

struct LevelSupplies {
    // What the player's guns can take off the monster before each runs dry (the run stops
    // for more when a watched gun empties, so one shot of each stays unfired).
    float monsterDamage = 0.0f;
    float monsterHealth = 0.0f;
    // Humanoids fall only to the train's roof guns, which reload without end.
    bool humanoidGuns = false;
    float humanoidHealth = 0.0f;
};

struct WinnabilityReport {
    // What makes the level unwinnable; empty for a level that passes.
    std::vector<std::string> problems;
    LevelSupplies supplies;
    int enemies = 0;
    // Walks planned: one to each enemy and one to the parking place.
    int walks = 0;
};

// Loads career level `level` into the world and checks it.
WinnabilityReport CheckWinnability(engine::World& world, runner::ScenarioRunner& scenario,
                                   int level);

}  // namespace bot
