// Everything the game remembers between launches, in one place: one constant per saved key,
// its kind and its absent value, and named get/set operations over them. Every screen, the
// run and the ad service read and write saved progress through here. The display and
// control options keep keys of their own (PlayerOptions).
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

    // The keys the screens, the run and the ad service share.
    static constexpr const char* ModePref = "MODE";
    static constexpr const char* SelectedLevelPref = "SelectedLevel";
    static constexpr const char* CurrentLevelPref = "CurrentLevel";
    static constexpr const char* OpenVehiclePref = "OpenVehicle";  // + vehicle index
    static constexpr const char* SelectedVehiclePref = "SelectedVehicle";
    static constexpr const char* OpenTrackPref = "OpenTrack";  // + track index
    static constexpr const char* SelectedTrackPref = "SelectedTrack";
    static constexpr const char* PrivacyPref = "Privacy";
    static constexpr const char* HSAPref = "HSA";
    static constexpr const char* PlayFirstPref = "PlayFirst";
    static constexpr const char* PersonalAdsPref = "PersonalAds";
    static constexpr const char* RateUSPref = "RateUS";
    static constexpr const char* GameMusicPref = "GAMEMUSIC";
    static constexpr const char* GameSoundPref = "GAMESOUND";
    static constexpr const char* PlayFirstTimePref = "PlayFirstTime";
    static constexpr const char* FirstVolumePref = "firstvolume";

    // Ownership values: a weapon is owned at exactly 3, a vehicle at exactly 1.
    static constexpr int kWeaponOwned = 3;
    static constexpr int kVehicleOwned = 1;
    // "MODE".
    static constexpr int kCareerMode = 0;
    static constexpr int kFreeMode = 1;
    // What a watched free-coins ad pays on the menus, the level screens and the track screen.
    static constexpr int kFreeCoins = 250;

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

    // Career and mode.
    static int GetMode();
    static void SetMode(int value);
    static bool HasSelectedLevel();
    static int GetSelectedLevel();
    static void SetSelectedLevel(int value);
    static int GetCurrentLevel();
    static void SetCurrentLevel(int value);
    // The level screens' rule on entry: a stored level below 1 is 1 and one past `lastLevel`
    // is `lastLevel` (a tampered store may hold any number). Answers the level kept.
    static int ClampCurrentLevel(int lastLevel);
    // Replaces the balance (the run pays a win this way); SetCash adds.
    static void SetCashBalance(int value);

    // Vehicles and tracks.
    static int GetOpenVehicle(int index);
    static void SetOpenVehicle(int index, int value);
    static void SetSelectedVehicle(int value);
    static void SetOpenTrack(int index, int value);
    static void SetSelectedTrack(int value);

    // Consent and rating.
    static int GetPrivacy();
    static void SetPrivacy(int value);
    static int GetHSA();
    static void SetHSA(int value);
    static int GetPlayFirst();
    static void SetPlayFirst(int value);
    static void SetPersonalAds(int value);
    static void SetRateUS(int value);

    // Volumes (0 to 1) and the first-run flags that set them to full once.
    static float GetGameMusic();
    static void SetGameMusic(float value);
    static float GetGameSound();
    static void SetGameSound(float value);
    static int GetPlayFirstTime();
    static void SetPlayFirstTime(int value);
    static int GetFirstVolume();
    static void SetFirstVolume(int value);
    static bool HasSensitivity();
};

}  // namespace game
