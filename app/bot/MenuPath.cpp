/*
 * Walks the front end one button at a time, checking each step before taking the next. StartLevel
 * sets the order: it waits for a scene by build index, taps its buttons through Press, and returns
 * the first error it meets, so no later button is pressed on a screen that never came. The waiting
 * loops advance the game themselves through mHands.
 */
#include "app/bot/MenuPath.h"

#include <fmt/format.h>

#include "app/bot/BotHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/run/GameManager.h"

namespace bot {

namespace {

constexpr int kMainMenu = 1;
constexpr int kLevelSelection = 2;
constexpr int kGameplay = 3;
constexpr double kLoadPatience = 20.0;
// The four pages of level buttons: levels 1-3, 4-6, 7-8 and 9-10.
int PageOf(int level) {
    // Level 7 fails the first two tests and passes the third, giving page 2. Numbers outside 1 to
    // 10 aren't rejected: they fall on the first or last page.
    return level <= 3 ? 0 : level <= 6 ? 1 : level <= 8 ? 2 : 3;
}

}  // namespace

bool MenuPath::WaitForScene(int index, double seconds) {
    const double start = engine::Time::unscaledTime();
    while (engine::Time::unscaledTime() - start < seconds) {
        if (engine::SceneManager::current().activeScene().index == index) {
            // A frame more, so every screen's Start has run.
            mHands.Frames(1);
            return true;
        }
        mHands.Frames(1);
    }
    return false;
}

engine::Result<void> MenuPath::Press(const char* path) {
    // The tap's result is kept over the extra frame, which lets the screen react before the next
    // button is looked for.
    engine::Result<void> pressed = mHands.Tap(path);
    mHands.Frames(1);
    return pressed;
}

engine::Result<void> MenuPath::StartLevel(int level) {
    if (!WaitForScene(kMainMenu, kLoadPatience)) return engine::Error{"the main menu never showed"};
    mHands.Frames(1);
    if (auto r = Press("Canvas/Play"); !r) return r;
    if (auto r = Press("Canvas/ModePanel/Career"); !r) return r;
    if (!WaitForScene(kLevelSelection, kLoadPatience)) {
        return engine::Error{"level selection never showed"};
    }
    // Counts from the first page, so level 8 takes two presses of Right.
    for (int page = 0; page < PageOf(level); ++page) {
        if (auto r = Press("Canvas/Right"); !r) return r;
    }
    const std::string button = fmt::format("Canvas/Pages/Page{}/Level{}", PageOf(level), level);
    if (auto r = Press(button.c_str()); !r) return r;
    // A tap that succeeds doesn't prove the level was chosen; only the active highlight does.
    const engine::GameObject* highlight = mWorld.FindByPath(button + "/Highlight");
    if (!highlight || !highlight->activeInHierarchy()) {
        return engine::Error{fmt::format("level {} could not be chosen (locked?)", level)};
    }
    if (auto r = Press("Canvas/Play"); !r) return r;
    if (auto r = Press("WeaponPanel/Select"); !r) return r;
    if (!WaitForScene(kGameplay, kLoadPatience) || !game::GameManager::instance) {
        return engine::Error{"the run never loaded"};
    }
    return {};
}

}  // namespace bot
