// One career level as the bot played it: one line of its table.
#pragma once

#include <string>

namespace bot {

struct LevelResult {
    int level = 0;
    bool won = false;
    // Game time from the run's start to its end dialog, and the wall time it took.
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int coins = 0;
    float trainHealth = 0.0f;
    float playerHealth = 0.0f;
    int shotsFired = 0;
    int shotsHit = 0;
    int enemiesKilled = 0;
    int enemies = 0;
    // Why the level was lost ("" when won).
    std::string reason;
};

}  // namespace bot
