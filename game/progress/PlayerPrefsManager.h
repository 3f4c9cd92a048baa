// Named get/set operations over a set of saved-progress keys, and one constant per key.
// Most screens use the keys by their literal names; the weapon screen and the skin
// components go through here. The cash operations work on the one coin balance, "TotalCoins".
#pragma once

#include <string>

namespace game {

class PlayerPrefsManager {
public:
    PlayerPrefsManager() = delete;

    static constexpr const char* CashPref = "TotalCoins";
    static constexpr const char* UnlockPlayerPref = "UnlockPlayer";  // + weapon index
    static constexpr const char* CurrentlySelectedPlayerPref = "CurrentlySelectedPlayer";
    static constexpr const char* CurrentlySelectedSkinPref = "CurrentlySelectedSkin";
    static constexpr const char* SensitivityPref = "Sensitivity";
    static constexpr const char* FirstRunPref = "FirstRun";
    static constexpr const char* IsGDPRSetPref = "IsGDPRSet";
    static constexpr const char* GDPRValuePref = "GDPRValue";
    static constexpr const char* AmbientSoundPref = "AmbientSound";
    static constexpr const char* AmbientMusicPref = "AmbientMusic";
    static constexpr const char* AmbientColorPref = "AmbientColor";
    static constexpr const char* QualityPref = "Quality";
    static constexpr const char* ResolutionPref = "Resolution";
    static constexpr const char* PlayerNamePref = "PlayerName";
    static constexpr const char* IsPlayerNameSetPref = "IsPlayerNameSet";
    static constexpr const char* HeadshotPref = "Headshot";
    static constexpr const char* LevelsOfStory_OnePref = "LevelsOfStory_One";
    static constexpr const char* LevelsOfStory_TwoPref = "LevelsOfStory_Two";
    static constexpr const char* MapPref = "Map";
    static constexpr const char* NightModePref = "NightMode";
    static constexpr const char* CurrentLevelOfStoryOnePref = "CurrentLevelOfStoryOne";
    static constexpr const char* CurrentLevelOfStoryTwoPref = "CurrentLevelOfStoryTwo";
    static constexpr const char* RateGamePref = "RateGame";
    static constexpr const char* EnemyKilledPred = "EnemyKilled";
    static constexpr const char* TutorialPref = "SwipeTut";
    static constexpr const char* NextPref = "Next";
    static constexpr const char* EnergyPref = "Energy";
    static constexpr const char* LastChestOpenPref = "LastChestOpen";
    static constexpr const char* OfferPref = "Offer";

    // The coin balance. SetCash adds to it; DeductCash subtracts, with no lower bound.
    static int GetCash();
    static void SetCash(int value);
    static void DeductCash(int value);

    // Ownership of weapon `index`: 3 means owned, any other value locked.
    static int GetUnlockPlayer(int index);
    static void SetUnlockPlayer(int index, int value);
    static int GetCurrentlySelectedPlayer();
    static void SetCurrentlySelectedPlayer(int value);
    static int GetCurrentlySelectedSkinPref();
    static void SetCurrentlySelectedSkinPref(int value);
    static float GetSensitivity();
    static void SetSensitivity(float value);
    // Empties the whole store: the only way back to a fresh install.
    static void DeleteAllData();

    static int GetFirstRun();
    static void SetFirstRun(int value);
    static int GetIsGDPRSet();
    static void SetIsGDPRSet(int value);
    static int GetGDPRValue();
    static void SetGDPRValue(int value);
    static int GetAmbientSound();
    static void SetAmbientSound(int value);
    static int GetAmbientMusic();
    static void SetAmbientMusic(int value);
    static int GetAmbientColor();
    static void SetAmbientColor(int value);
    static int GetQuality();
    static void SetQuality(int value);
    static int GetResolution();
    static void SetResolution(int value);
    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& value);
    static int GetIsPlayerNameSet();
    static void SetIsPlayerNameSet(int value);
    static int GetHeadshot();
    static void SetHeadshot(int value);  // adds
    static int GetLevelsOfStory_One();
    static void SetLevelsOfStory_One(int value);
    static int GetLevelsOfStory_Two();
    static void SetLevelsOfStory_Two(int value);
    static int GetMap();
    static void SetSMap(int value);
    static int GetNightMode();
    static void SetNightMode(int value);
    static int GetCurrentLevelOfStoryOne();
    static void SetCurrentLevelOfStoryOne(int value);
    static int GetCurrentLevelOfStoryTwo();
    static void SetCurrentLevelOfStoryTwo(int value);
    static int GetRateGame();
    static void SetRateGame(int value);
    static int GetEnemyKilled();
    static void SetEnemyKilled(int value);  // adds
    static int GetTutorials();
    static void SetTutorials(int value);
    static int GetNext();
    static void SetNext(int value);
    static int GetEnergy();
    static void SetEnergy(int value);
    // "0" when never written.
    static std::string GetLastChestOpen();
    static void SetLastChestOpen(const std::string& value);
    static int GetOffer();
    static void SetOffer(int value);
};

}  // namespace game
