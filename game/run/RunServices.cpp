// Saved progress goes through the engine's preference store. Until the device service is on
// the line the device answers "offline", so the rate button does nothing, as it does offline.
#include "game/run/RunServices.h"

#include "engine/prefs/PlayerPrefs.h"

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

bool InternetReachable() { return false; }
void OpenRatePage() {}

}  // namespace game::run_services
