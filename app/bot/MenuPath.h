// The way from the main menu into a career level: PLAY, CAREER, the level's page and button,
// PLAY, the weapon screen's SELECT, then the wait for the run to load.
#pragma once

#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace bot {

class BotHands;

class MenuPath {
public:
    MenuPath(engine::World& world, BotHands& hands) : mWorld(world), mHands(hands) {}

    // From wherever the front end is (the main menu, or a run's end dialog on its way there).
    engine::Result<void> StartLevel(int level);

private:
    // Runs frames until the build index is showing and settled; false after `seconds`.
    bool WaitForScene(int index, double seconds);
    engine::Result<void> Press(const char* path);

    engine::World& mWorld;
    BotHands& mHands;
};

}  // namespace bot
