// Until the preference store's facade and the device service are on the line, progress lives
// in this process and the device answers "offline".
#include "game/run/RunServices.h"

#include <map>
#include <string>

#include "engine/core/Log.h"

namespace game::run_services {
namespace {

std::map<std::string, int>& Ints() {
    static std::map<std::string, int> values;
    return values;
}
int GetInt(const std::string& key, int fallback) {
    auto it = Ints().find(key);
    return it == Ints().end() ? fallback : it->second;
}
void SetInt(const std::string& key, int value) { Ints()[key] = value; }

}  // namespace

int Mode() { return GetInt("MODE", 0); }
void SetMode(int mode) { SetInt("MODE", mode); }
int SelectedLevel() { return GetInt("SelectedLevel", 1); }
void SetSelectedLevel(int level) { SetInt("SelectedLevel", level); }
int CurrentLevel() { return GetInt("CurrentLevel", 1); }
void SetCurrentLevel(int level) { SetInt("CurrentLevel", level); }
int TotalCoins() { return GetInt("TotalCoins", 0); }
void SetTotalCoins(int coins) { SetInt("TotalCoins", coins); }
void SetRateUS(int value) { SetInt("RateUS", value); }

bool InternetReachable() { return false; }
void OpenRatePage() {}

}  // namespace game::run_services
