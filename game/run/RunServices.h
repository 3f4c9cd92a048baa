// What the run controller needs from services that live elsewhere: the saved progress keys it
// reads and writes, the device's reachability and the store page. One small function each,
// so that the run's rules read the same whichever store or device serves them.
#pragma once

namespace game::run_services {

// "MODE": 0 career, 1 free mode (any other stored value is neither).
int Mode();
void SetMode(int mode);
bool IsCareerMode();
bool IsFreeMode();
// "SelectedLevel": the level being played, numbered from 1.
int SelectedLevel();
void SetSelectedLevel(int level);
// "CurrentLevel": the highest level unlocked.
int CurrentLevel();
void SetCurrentLevel(int level);
// "TotalCoins": the coin balance.
int TotalCoins();
void SetTotalCoins(int coins);
// "RateUS": 1 once the player chose to rate the game.
void SetRateUS(int value);

// The device has some internet reachability.
bool InternetReachable();
// Opens the game's page in the store (the same page the main menu's rate button opens).
void OpenRatePage();

}  // namespace game::run_services
