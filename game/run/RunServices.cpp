// Saved progress goes through the game's one progress facade; links and reachability
// straight to the device.
#include "game/run/RunServices.h"

#include "engine/core/Log.h"
#include "engine/device/AddressOpener.h"
#include "engine/device/Reachability.h"
#include "engine/settings/Settings.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game::run_services {

int Mode() { return PlayerPrefsManager::GetMode(); }
void SetMode(int mode) { PlayerPrefsManager::SetMode(mode); }
bool IsCareerMode() {
    return Mode() == PlayerPrefsManager::kCareerMode;
}
bool IsFreeMode() {
    return Mode() == PlayerPrefsManager::kFreeMode;
}
// A store that never had a level chosen (the gameplay scene opened straight away) plays the
// first level; a stored level outside the tables is an error the run controller reports.
int SelectedLevel() {
    return PlayerPrefsManager::HasSelectedLevel() ? PlayerPrefsManager::GetSelectedLevel() : 1;
}
void SetSelectedLevel(int level) { PlayerPrefsManager::SetSelectedLevel(level); }
int CurrentLevel() { return PlayerPrefsManager::GetCurrentLevel(); }
void SetCurrentLevel(int level) { PlayerPrefsManager::SetCurrentLevel(level); }
int TotalCoins() { return PlayerPrefsManager::GetCash(); }
void SetTotalCoins(int coins) { PlayerPrefsManager::SetCashBalance(coins); }
void SetRateUS(int value) { PlayerPrefsManager::SetRateUS(value); }

// Any reachability other than none counts as online, as on the menus.
bool InternetReachable() {
    return engine::device::Reachability() != engine::device::NetworkReachability::None;
}

void OpenRatePage() {
    // The page the main menu's rate button opens: one setting for both.
    const engine::SettingBase* page = engine::Settings::Find("frontend.menu.appStorePage");
    if (!page || !page->valueJson().is_string()) {
        engine::LogError("GameManager: the setting frontend.menu.appStorePage is missing");
        return;
    }
    engine::device::OpenAddress(page->valueJson().get<std::string>());
}

}  // namespace game::run_services
