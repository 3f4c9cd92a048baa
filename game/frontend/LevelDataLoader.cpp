/*
 * Creates the environment from its template and hides the level objects in Awake, then makes level
 * content visible in Start. Hiding has to come first, or it would undo what Start shows.
 */
#include "game/frontend/LevelDataLoader.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/frontend/ScreenHelpers.h"

namespace game {

IRONWAY_COMPONENT(LevelDataLoader) {
    r.field("levelToLoad", &LevelDataLoader::levelToLoad);
    r.field("environment", &LevelDataLoader::environment);
    r.field("levels", &LevelDataLoader::levels);
    r.field("testingGame", &LevelDataLoader::testingGame);
    r.field("levelNumber", &LevelDataLoader::levelNumber);
}

void LevelDataLoader::Awake() {
    if (environment) engine::Instantiate(*environment);
    for (const auto& level : levels) SetShown(*this, level, "levels", false);
}

void LevelDataLoader::Start() {
    if (testingGame) {
        // The level number counts from 1 and the list from 0, so levelNumber 3 picks levels[2].
        if (auto* level = EntryAt(levels, levelNumber - 1, "LevelDataLoader", "levels")) {
            SetShown(*this, *level, "levels", true);
        }
    }
    if (!levels.empty()) SetShown(*this, levels.back(), "levels", true);
}

}  // namespace game
