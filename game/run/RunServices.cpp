// Saved progress goes through the engine's preference store; links and reachability through
// the device services the front end uses.
#include "game/run/RunServices.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Settings.h"
#include "game/frontend/DeviceLinks.h"

namespace game::run_services {

using engine::PlayerPrefs;

int Mode() { return PlayerPrefs::GetInt("MODE", 0); }
void SetMode(int mode) { PlayerPrefs::SetInt("MODE", mode); }
// A store that never had a level chosen (the gameplay scene opened straight away) plays the
// first level; a stored level outside the tables is an error the run controller reports.
int SelectedLevel() {
    return PlayerPrefs::HasKey("SelectedLevel") ? PlayerPrefs::GetInt("SelectedLevel", 0) : 1;
}
void SetSelectedLevel(int level) { PlayerPrefs::SetInt("SelectedLevel", level); }
int CurrentLevel() { return PlayerPrefs::GetInt("CurrentLevel", 0); }
void SetCurrentLevel(int level) { PlayerPrefs::SetInt("CurrentLevel", level); }
int TotalCoins() { return PlayerPrefs::GetInt("TotalCoins", 0); }
void SetTotalCoins(int coins) { PlayerPrefs::SetInt("TotalCoins", coins); }
void SetRateUS(int value) { PlayerPrefs::SetInt("RateUS", value); }

bool InternetReachable() { return game::InternetReachable(); }

void OpenRatePage() {
    // The page the main menu's rate button opens: one setting for both.
    const engine::SettingBase* page = engine::Settings::Find("frontend.menu.appStorePage");
    if (!page || !page->valueJson().is_string()) {
        engine::LogError("GameManager: the setting frontend.menu.appStorePage is missing");
        return;
    }
    game::OpenLink(page->valueJson().get<std::string>());
}

}  // namespace game::run_services
