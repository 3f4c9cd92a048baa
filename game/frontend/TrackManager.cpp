/*
 * Pages through track previews and starts the garage load for the chosen one. TrackNumber is the
 * shared state: Right and Left move it, Update derives the button states from it, and SelectTrack
 * stores it. Paging relies on those button states for its range, as Right and Left do not clamp.
 * SelectTrack then hands over to the coroutine, which holds the loaded scene back until it is
 * ready to activate.
 */
#include "game/frontend/TrackManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneTable.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {
constexpr int kFreeCoins = PlayerPrefsManager::kFreeCoins;
constexpr const char* kScreen = "TrackManager";
}  // namespace

IRONWAY_COMPONENT(TrackManager) {
    r.field("Tracks", &TrackManager::Tracks);
    r.field("TrackNumber", &TrackManager::TrackNumber);
    r.field("TotalCoins", &TrackManager::TotalCoins);
    r.field("Loading", &TrackManager::Loading);
    r.field("LeftButton", &TrackManager::LeftButton);
    r.field("RightButton", &TrackManager::RightButton);
    r.method("SelectTrack", &TrackManager::SelectTrack);
    r.method("onRewardedVideoCompleted", &TrackManager::onRewardedVideoCompleted);
    r.method("FreeCoins", &TrackManager::FreeCoins);
    r.method("BackButton", &TrackManager::BackButton);
    r.method("Right", &TrackManager::Right);
    r.method("Left", &TrackManager::Left);
}

void TrackManager::Start() {
    if (TrackNumber < 0 || TrackNumber >= trackCount()) {
        // Called for its error line alone; the returned pointer is not needed. The index then
        // falls back to 0.
        EntryAt(Tracks, TrackNumber, kScreen, "TrackNumber");
        TrackNumber = 0;
    }
    // Opens whichever track is shown first, so this has to follow the range check above.
    PlayerPrefsManager::SetOpenTrack(TrackNumber, 1);
    ShowCoins();
}

void TrackManager::Update() {
    if (LeftButton) LeftButton->interactable = TrackNumber != 0;
    // With three tracks, Right is disabled at TrackNumber 2, since 2 + 1 equals the count.
    if (RightButton) RightButton->interactable = TrackNumber + 1 != trackCount();
}

void TrackManager::ShowCoins() {
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText() + "$");
}

void TrackManager::ShowTrack(bool shown) {
    if (auto* track = EntryAt(Tracks, TrackNumber, kScreen, "Tracks")) {
        SetShown(*this, *track, "Tracks", shown);
    }
}

void TrackManager::Right() {
    // The old preview is hidden before the index changes, because ShowTrack acts on the current
    // TrackNumber.
    ShowTrack(false);
    ++TrackNumber;
    ShowTrack(true);
}

void TrackManager::Left() {
    ShowTrack(false);
    --TrackNumber;
    ShowTrack(true);
}

void TrackManager::SelectTrack() {
    // Stored before the load starts, so the choice is in place when the next scene runs.
    PlayerPrefsManager::SetSelectedTrack(TrackNumber);
    SetShown(*this, Loading, "Loading", true);
    StartCoroutine(AsynchronousLoad(scenes::BuildIndexOf(scenes::kGarage)));
}

// Activation is allowed only at exactly 0.9, where a held-back load waits.
engine::Routine TrackManager::AsynchronousLoad(int scene) {
    // Gives the overlay shown by SelectTrack a frame before the load begins.
    co_await engine::WaitForFrame();
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::current().LoadSceneAsync(scene);
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    while (!operation->isDone) {
        if (operation->failed) {
            // A failed load takes the overlay away again, which leaves the player on this screen.
            SetShown(*this, Loading, "Loading", false);
            co_return;
        }
        if (operation->progress == 0.9f) operation->allowSceneActivation = true;
        co_await engine::WaitForFrame();
    }
}

void TrackManager::onRewardedVideoCompleted() {
    AddCoins(kFreeCoins);
    ShowCoins();
}

void TrackManager::FreeCoins() {
    engine::Log("Free Coins");
}

void TrackManager::BackButton() {
    scenes::Load(scenes::kLevelSelection);
}

}  // namespace game
