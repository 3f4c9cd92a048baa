/*
 * Runs a level menu whose choice is kept in the preferences rather than in the component. Start
 * opens the locks up to the current level and selects that level; LevelSelected then moves the
 * highlight and fills in the level's details. The page index i is shared by the page buttons,
 * ShowPage and Update. PlayLevel starts loading the gameplay scene and leaves the selected level
 * in the preferences.
 */
#include "game/frontend/LevelManager.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneTable.h"
#include "game/frontend/DeviceLinks.h"
#include "game/frontend/LoadSceneRoutine.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {
constexpr int kLastLevel = 10;
// Level numbers from the store or a button are kept near the table before arithmetic, so
// one out of range names no entry (and is reported) instead of overflowing.
int ClampedLevel(int level) {
    // One step past each end is kept on purpose: 500 becomes 11, whose index 10 lies past ten
    // entries, and -7 becomes 0, whose index is -1.
    return std::clamp(level, 0, kLastLevel + 1);
}
constexpr int kLastPage = 3;
constexpr int kFreeCoins = PlayerPrefsManager::kFreeCoins;
constexpr const char* kScreen = "LevelManager";
}  // namespace

IRONWAY_COMPONENT(LevelManager) {
    r.field("Levels", &LevelManager::Levels);
    r.field("Locks", &LevelManager::Locks);
    r.field("Stops", &LevelManager::Stops);
    r.field("Time", &LevelManager::Time);
    r.field("Train", &LevelManager::Train);
    r.field("TrainSprite", &LevelManager::TrainSprite);
    r.field("TrainImage", &LevelManager::TrainImage);
    r.field("TotalStops", &LevelManager::TotalStops);
    r.field("TotalTime", &LevelManager::TotalTime);
    r.field("Loading", &LevelManager::Loading);
    r.field("left", &LevelManager::left);
    r.field("Right", &LevelManager::Right);
    r.field("panels", &LevelManager::panels);
    r.field("TotalCoins", &LevelManager::TotalCoins);
    r.field("i", &LevelManager::i);
    r.method("LevelSelected", &LevelManager::LevelSelected);
    r.method("PlayLevel", &LevelManager::PlayLevel);
    r.method("BackButton", &LevelManager::BackButton);
    r.method("leftBtn", &LevelManager::leftBtn);
    r.method("rightBtn", &LevelManager::rightBtn);
    r.method("MyAppOpen", &LevelManager::MyAppOpen);
    r.method("onRewardedVideoCompleted", &LevelManager::onRewardedVideoCompleted);
    r.method("FreeCoinsYes", &LevelManager::FreeCoinsYes);
}

void LevelManager::Start() {
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText());
    const int current = PlayerPrefsManager::ClampCurrentLevel(kLastLevel);
    // Levels count from 1 and locks from 0, so a current level of 3 removes locks 0, 1 and 2.
    for (int level = 0; level < current; ++level) {
        if (auto* lock = EntryAt(Locks, level, kScreen, "Locks")) {
            SetShown(*this, *lock, "Locks", false);
        }
    }
    // Stored before LevelSelected, which switches off the highlight of the stored level; both then
    // refer to the same button, and it ends up lit.
    PlayerPrefsManager::SetSelectedLevel(current);
    LevelSelected(current);
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText());
}

// Refreshed every frame from i, so the arrows are disabled at the first and last page however i
// was changed.
void LevelManager::Update() {
    if (left) left->interactable = i != 0;
    if (Right) Right->interactable = i != kLastPage;
}

void LevelManager::SetHighlight(int level, bool shown) {
    level = ClampedLevel(level);
    const engine::Ref<engine::GameObject>* button = EntryAt(Levels, level - 1, kScreen, "Levels");
    // Covers both a level outside the list and a list slot with no button assigned.
    if (!button || !*button) return;
    engine::Transform* highlight = (*button)->transform().GetChild(0);
    if (highlight) highlight->gameObject().SetActive(shown);
}

// Any level may be chosen here: the lock overlays cover the buttons of locked levels.
void LevelManager::LevelSelected(int LevelNo) {
    LevelNo = ClampedLevel(LevelNo);
    // The old highlight must be cleared before the new level is stored, since the stored value is
    // the only record of which button was lit.
    SetHighlight(PlayerPrefsManager::GetSelectedLevel(), false);
    PlayerPrefsManager::SetSelectedLevel(LevelNo);
    SetHighlight(LevelNo, true);
    if (auto* stops = EntryAt(Stops, LevelNo - 1, kScreen, "Stops")) {
        SetLabel(*this, TotalStops, "TotalStops", *stops);
    }
    if (auto* time = EntryAt(Time, LevelNo - 1, kScreen, "Time")) {
        SetLabel(*this, TotalTime, "TotalTime", *time);
    }
    // The picture takes two lookups: the level gives a train number, and that number gives the
    // picture. If level 4 has train 2, TrainSprite[2] is shown. A failed lookup leaves the
    // previous picture in place.
    const int* train = EntryAt(Train, LevelNo - 1, kScreen, "Train");
    if (!train) return;
    const std::string* picture = EntryAt(TrainSprite, *train, kScreen, "TrainSprite");
    if (picture && TrainImage) TrainImage->sprite = *picture;
}

// Hides all pages before showing page i, so no two remain visible. An index outside the list
// leaves them all hidden.
void LevelManager::ShowPage() {
    for (const auto& page : panels) SetShown(*this, page, "panels", false);
    if (auto* page = EntryAt(panels, i, kScreen, "panels")) SetShown(*this, *page, "panels", true);
}

void LevelManager::leftBtn() {
    if (i != 0) --i;
    ShowPage();
}

void LevelManager::rightBtn() {
    if (i != kLastPage) ++i;
    ShowPage();
}

void LevelManager::PlayLevel() {
    SetShown(*this, Loading, "Loading", true);
    StartSceneLoad(*this, async, Loading, "Loading", {-1, std::string(scenes::kGameplay)});
}

void LevelManager::BackButton() {
    scenes::Load(scenes::kMainMenu);
}

void LevelManager::MyAppOpen(std::string Link) {
    OpenLink(Link);
}

void LevelManager::onRewardedVideoCompleted() {
    // Added before the label is set, so the text includes the reward.
    AddCoins(kFreeCoins);
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText());
}

}  // namespace game
