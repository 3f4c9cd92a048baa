/*
 * Runs a level list in which highlights, locks and watch-to-unlock overlays are parallel lists
 * indexed by level number minus one. Start derives all three from the current level in the
 * preferences, LevelSelected moves the highlight and stores the choice, and UNLOCKLEVEL advances
 * the current level and updates the lists. Moving on to gameplay starts a scene load with a
 * progress display, while the selected level stays in the preferences.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneTable.h"
#include "game/frontend/LoadSceneRoutine.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {
constexpr int kLastListedLevel = 8;
constexpr int kFreeCoins = PlayerPrefsManager::kFreeCoins;
constexpr const char* kScreen = "LevelSelection";
// Level numbers from the store or a button are kept near the list before arithmetic, so one
// out of range names no entry (and is reported) instead of overflowing.
int ClampedLevel(int level) {
    // The upper bound of 10 leaves room past the list while keeping the later minus one and plus
    // one far from overflow.
    return std::clamp(level, 0, kLastListedLevel + 2);
}
}  // namespace

IRONWAY_COMPONENT(LevelSelection) {
    r.field("Levels", &LevelSelection::Levels);
    r.field("highlighter", &LevelSelection::highlighter);
    r.field("Locks", &LevelSelection::Locks);
    r.field("LocksAD", &LevelSelection::LocksAD);
    r.field("fill", &LevelSelection::fill);
    r.field("LoadingText", &LevelSelection::LoadingText);
    r.field("TotalCoins", &LevelSelection::TotalCoins);
    r.field("Loading", &LevelSelection::Loading);
    r.field("BtnClip", &LevelSelection::BtnClip);
    r.field("FXAudioSource", &LevelSelection::FXAudioSource);
    r.method("LevelSelected", &LevelSelection::LevelSelected);
    r.method("next", &LevelSelection::next);
    r.method("BackButton", &LevelSelection::BackButton);
    r.method("unlocklevelcalling", &LevelSelection::unlocklevelcalling);
    r.method("UNLOCKLEVEL", &LevelSelection::UNLOCKLEVEL);
    r.method("onRewardedVideoCompleted", &LevelSelection::onRewardedVideoCompleted);
    r.method("ChangeTime", &LevelSelection::ChangeTime);
    r.method("ShowMRec", &LevelSelection::ShowMRec);
    r.method("HideMRec", &LevelSelection::HideMRec);
}

// Needs both the source and the clip; with either unset the buttons work silently.
void LevelSelection::Click() {
    if (FXAudioSource && BtnClip) FXAudioSource->PlayOneShot(BtnClip);
}

// An index outside the list changes nothing, so callers may pass one past the end.
void LevelSelection::SetEntry(const Objects& objects, int index, const char* field, bool shown) {
    if (auto* entry = EntryAt(objects, index, kScreen, field)) {
        SetShown(*this, *entry, field, shown);
    }
}

// Hides everything first, so an index that names no entry leaves the whole list hidden.
void LevelSelection::ShowOnly(const Objects& objects, int index, const char* field) {
    for (const auto& object : objects) SetShown(*this, object, field, false);
    SetEntry(objects, index, field, true);
}

void LevelSelection::Start() {
    const int current = PlayerPrefsManager::ClampCurrentLevel(kLastListedLevel);
    // With a current level of 3, the highlight goes to index 2, locks 0 to 2 are removed and the
    // overlay goes to index 3, which is level 4.
    ShowOnly(highlighter, current - 1, "highlighter");
    PlayerPrefsManager::SetSelectedLevel(current);
    for (int level = 0; level < current; ++level) SetEntry(Locks, level, "Locks", false);
    // The watch-to-unlock overlay sits on the first locked level.
    ShowOnly(LocksAD, current, "LocksAD");
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText());
}

void LevelSelection::LevelSelected(int LevelNo) {
    Click();
    // Limited before it is stored, so the preferences receive a number from 0 to 10 whatever the
    // button passes.
    LevelNo = ClampedLevel(LevelNo);
    PlayerPrefsManager::SetSelectedLevel(LevelNo);
    ShowOnly(highlighter, LevelNo - 1, "highlighter");
}

void LevelSelection::next() {
    Click();
    LoadProgressDisplay display{fill, LoadingText, "LoadingText"};
    StartSceneLoad(*this, async, Loading, "Loading", {-1, std::string(scenes::kGameplay)},
                   &display);
}

void LevelSelection::BackButton() {
    Click();
    scenes::Load(scenes::kEnvironmentSelection);
}

void LevelSelection::unlocklevelcalling() {
    Click();
}

void LevelSelection::UNLOCKLEVEL() {
    // The stored level is limited before one is added, so even the largest integer gives 11
    // instead of overflowing.
    int unlocked = ClampedLevel(PlayerPrefsManager::GetCurrentLevel()) + 1;
    PlayerPrefsManager::SetCurrentLevel(unlocked);
    PlayerPrefsManager::SetSelectedLevel(unlocked);
    // Going from level 3 to 4, the highlight moves to index 3, lock 3 is removed, and lock 4 and
    // its overlay are shown for the next level.
    if (unlocked < 10) {
        ShowOnly(highlighter, unlocked - 1, "highlighter");
        SetEntry(Locks, unlocked - 1, "Locks", false);
        SetEntry(Locks, unlocked, "Locks", true);
        ShowOnly(LocksAD, unlocked, "LocksAD");
    } else {
        // From level 10 on there is no next level to offer: the highlight rests on index 7, the
        // eighth entry, and the locks below the unlocked level and all overlays are hidden.
        ShowOnly(highlighter, 7, "highlighter");
        for (int level = 0; level < unlocked; ++level) SetEntry(Locks, level, "Locks", false);
        for (const auto& overlay : LocksAD) SetShown(*this, overlay, "LocksAD", false);
    }
}

void LevelSelection::onRewardedVideoCompleted() {
    // The balance changes first, because the label text is built from it.
    AddCoins(kFreeCoins);
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText());
}

void LevelSelection::ChangeTime() {
    // Zero stops time that follows the time scale. The setting is static on the engine's Time, so
    // it reaches beyond this screen.
    engine::Time::SetTimeScale(0.0f);
}

}  // namespace game
