// One career level played from the run's first frame to its end dialog: the mission briefing
// answered, the train driven, the result read off the screen, and the dialog's MAIN MENU
// pressed to go back for the next level.
#pragma once

#include "app/bot/LevelResult.h"

namespace engine {
class World;
}

namespace bot {

class BotHands;

class LevelRun {
public:
    // The longest a level may take in game time before the bot gives it up.
    static constexpr double kGiveUpSeconds = 420.0;

    LevelRun(engine::World& world, BotHands& hands, int level)
        : mWorld(world), mHands(hands), mLevel(level) {}

    // Plays the level, whose run has just been loaded.
    LevelResult Play();

private:
    engine::World& mWorld;
    BotHands& mHands;
    int mLevel;
};

}  // namespace bot
