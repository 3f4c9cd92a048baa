/*
 * Gives every saved value a named accessor over the PlayerPrefs store. Nothing is cached here, so
 * each call goes to the store and a read sees the latest write. Setters replace the stored value,
 * except for the cash, headshot and kill counters, which go through AddTo and accumulate. Values
 * are stored as given, without range checks; only ClampCurrentLevel corrects what it finds.
 */
#include "game/progress/PlayerPrefsManager.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {
// Indexed keys are the prefix and the index in plain decimal: "UnlockPlayer10".
std::string IndexedKey(const char* prefix, int index) {
    // The index is not checked: -1 simply produces a separate key, "UnlockPlayer-1".
    return prefix + std::to_string(index);
}
// Getter and setter both build their key here, so they cannot disagree about where a weapon's
// state is stored.
std::string UnlockPlayerKey(int index) {
    return IndexedKey(PlayerPrefsManager::UnlockPlayerPref, index);
}
// Read, add, write back: no overflow or lower-bound check, as the balance always did.
void AddTo(const char* key, int amount) {
    // The sum is done in unsigned arithmetic because signed overflow is undefined behaviour. It
    // wraps instead: 2147483647 plus 1 is stored as -2147483648.
    PlayerPrefs::SetInt(key, static_cast<int>(static_cast<unsigned>(PlayerPrefs::GetInt(key)) +
                                              static_cast<unsigned>(amount)));
}
}  // namespace

int PlayerPrefsManager::GetCash() {
    return PlayerPrefs::GetInt(CashPref);
}
// Takes a change, not a total: with 100 stored, SetCash(50) leaves 150.
void PlayerPrefsManager::SetCash(int value) {
    AddTo(CashPref, value);
}
// Negating as unsigned keeps even the smallest int well defined. A value of 30 becomes -30, so a
// balance of 100 drops to 70 and a balance of 20 goes to -10; callers must check that the player
// can afford it first.
void PlayerPrefsManager::DeductCash(int value) {
    AddTo(CashPref, static_cast<int>(0u - static_cast<unsigned>(value)));
}

int PlayerPrefsManager::GetUnlockPlayer(int index) {
    return PlayerPrefs::GetInt(UnlockPlayerKey(index));
}
// Overwrites the state, so unlocking means passing kWeaponOwned; adding up smaller amounts over
// several calls does not work.
void PlayerPrefsManager::SetUnlockPlayer(int index, int value) {
    PlayerPrefs::SetInt(UnlockPlayerKey(index), value);
}
int PlayerPrefsManager::GetCurrentlySelectedPlayer() {
    return PlayerPrefs::GetInt(CurrentlySelectedPlayerPref);
}
void PlayerPrefsManager::SetCurrentlySelectedPlayer(int value) {
    PlayerPrefs::SetInt(CurrentlySelectedPlayerPref, value);
}
int PlayerPrefsManager::GetCurrentlySelectedSkinPref() {
    return PlayerPrefs::GetInt(CurrentlySelectedSkinPref);
}
void PlayerPrefsManager::SetCurrentlySelectedSkinPref(int value) {
    PlayerPrefs::SetInt(CurrentlySelectedSkinPref, value);
}
float PlayerPrefsManager::GetSensitivity() {
    return PlayerPrefs::GetFloat(SensitivityPref);
}
void PlayerPrefsManager::SetSensitivity(float value) {
    PlayerPrefs::SetFloat(SensitivityPref, value);
}
// Takes no key, so the wipe is not limited to the constants of this class. Afterwards
// HasSelectedLevel and HasSensitivity answer false and the cash balance is gone too.
void PlayerPrefsManager::DeleteAllData() {
    PlayerPrefs::DeleteAll();
}

int PlayerPrefsManager::GetFirstRun() {
    return PlayerPrefs::GetInt(FirstRunPref);
}
void PlayerPrefsManager::SetFirstRun(int value) {
    PlayerPrefs::SetInt(FirstRunPref, value);
}
int PlayerPrefsManager::GetIsGDPRSet() {
    return PlayerPrefs::GetInt(IsGDPRSetPref);
}
// Independent of the value itself: SetGDPRValue does not raise this flag, so a caller recording an
// answer has to write both.
void PlayerPrefsManager::SetIsGDPRSet(int value) {
    PlayerPrefs::SetInt(IsGDPRSetPref, value);
}
int PlayerPrefsManager::GetGDPRValue() {
    return PlayerPrefs::GetInt(GDPRValuePref);
}
void PlayerPrefsManager::SetGDPRValue(int value) {
    PlayerPrefs::SetInt(GDPRValuePref, value);
}
int PlayerPrefsManager::GetAmbientSound() {
    return PlayerPrefs::GetInt(AmbientSoundPref);
}
void PlayerPrefsManager::SetAmbientSound(int value) {
    PlayerPrefs::SetInt(AmbientSoundPref, value);
}
int PlayerPrefsManager::GetAmbientMusic() {
    return PlayerPrefs::GetInt(AmbientMusicPref);
}
void PlayerPrefsManager::SetAmbientMusic(int value) {
    PlayerPrefs::SetInt(AmbientMusicPref, value);
}
int PlayerPrefsManager::GetAmbientColor() {
    return PlayerPrefs::GetInt(AmbientColorPref);
}
void PlayerPrefsManager::SetAmbientColor(int value) {
    PlayerPrefs::SetInt(AmbientColorPref, value);
}
int PlayerPrefsManager::GetQuality() {
    return PlayerPrefs::GetInt(QualityPref);
}
void PlayerPrefsManager::SetQuality(int value) {
    PlayerPrefs::SetInt(QualityPref, value);
}
int PlayerPrefsManager::GetResolution() {
    return PlayerPrefs::GetInt(ResolutionPref);
}
void PlayerPrefsManager::SetResolution(int value) {
    PlayerPrefs::SetInt(ResolutionPref, value);
}
int PlayerPrefsManager::GetIsPlayerNameSet() {
    return PlayerPrefs::GetInt(IsPlayerNameSetPref);
}
// SetPlayerName does not touch this flag; it must be set separately.
void PlayerPrefsManager::SetIsPlayerNameSet(int value) {
    PlayerPrefs::SetInt(IsPlayerNameSetPref, value);
}
int PlayerPrefsManager::GetLevelsOfStory_One() {
    return PlayerPrefs::GetInt(LevelsOfStory_OnePref);
}
void PlayerPrefsManager::SetLevelsOfStory_One(int value) {
    PlayerPrefs::SetInt(LevelsOfStory_OnePref, value);
}
int PlayerPrefsManager::GetLevelsOfStory_Two() {
    return PlayerPrefs::GetInt(LevelsOfStory_TwoPref);
}
void PlayerPrefsManager::SetLevelsOfStory_Two(int value) {
    PlayerPrefs::SetInt(LevelsOfStory_TwoPref, value);
}
int PlayerPrefsManager::GetNightMode() {
    return PlayerPrefs::GetInt(NightModePref);
}
void PlayerPrefsManager::SetNightMode(int value) {
    PlayerPrefs::SetInt(NightModePref, value);
}
int PlayerPrefsManager::GetCurrentLevelOfStoryOne() {
    return PlayerPrefs::GetInt(CurrentLevelOfStoryOnePref);
}
// Kept under a different key from LevelsOfStory_One, so writing one leaves the other unchanged.
void PlayerPrefsManager::SetCurrentLevelOfStoryOne(int value) {
    PlayerPrefs::SetInt(CurrentLevelOfStoryOnePref, value);
}
int PlayerPrefsManager::GetCurrentLevelOfStoryTwo() {
    return PlayerPrefs::GetInt(CurrentLevelOfStoryTwoPref);
}
void PlayerPrefsManager::SetCurrentLevelOfStoryTwo(int value) {
    PlayerPrefs::SetInt(CurrentLevelOfStoryTwoPref, value);
}
int PlayerPrefsManager::GetRateGame() {
    return PlayerPrefs::GetInt(RateGamePref);
}
void PlayerPrefsManager::SetRateGame(int value) {
    PlayerPrefs::SetInt(RateGamePref, value);
}
// The stored key is "SwipeTut", unlike the accessor's name. Changing the constant to match would
// lose sight of values already saved.
int PlayerPrefsManager::GetTutorials() {
    return PlayerPrefs::GetInt(TutorialPref);
}
void PlayerPrefsManager::SetTutorials(int value) {
    PlayerPrefs::SetInt(TutorialPref, value);
}
int PlayerPrefsManager::GetNext() {
    return PlayerPrefs::GetInt(NextPref);
}
void PlayerPrefsManager::SetNext(int value) {
    PlayerPrefs::SetInt(NextPref, value);
}
int PlayerPrefsManager::GetEnergy() {
    return PlayerPrefs::GetInt(EnergyPref);
}
// Replaces the amount, unlike SetCash, so a caller spending or refilling energy must work out the
// new total itself.
void PlayerPrefsManager::SetEnergy(int value) {
    PlayerPrefs::SetInt(EnergyPref, value);
}
int PlayerPrefsManager::GetOffer() {
    return PlayerPrefs::GetInt(OfferPref);
}
void PlayerPrefsManager::SetOffer(int value) {
    PlayerPrefs::SetInt(OfferPref, value);
}

std::string PlayerPrefsManager::GetPlayerName() {
    return PlayerPrefs::GetString(PlayerNamePref);
}
void PlayerPrefsManager::SetPlayerName(const std::string& value) {
    PlayerPrefs::SetString(PlayerNamePref, value);
}
int PlayerPrefsManager::GetHeadshot() {
    return PlayerPrefs::GetInt(HeadshotPref);
}
// Pass only the new headshots, not the running total: 2 on top of a stored 10 gives 12, while
// passing 12 would give 22.
void PlayerPrefsManager::SetHeadshot(int value) {
    AddTo(HeadshotPref, value);
}
int PlayerPrefsManager::GetMap() {
    return PlayerPrefs::GetInt(MapPref);
}
// Writes the same key that GetMap reads, despite the different spelling of the name.
void PlayerPrefsManager::SetSMap(int value) {
    PlayerPrefs::SetInt(MapPref, value);
}
int PlayerPrefsManager::GetEnemyKilled() {
    return PlayerPrefs::GetInt(EnemyKilledPred);
}
// Accumulates like SetHeadshot, so kills already reported must not be passed again.
void PlayerPrefsManager::SetEnemyKilled(int value) {
    AddTo(EnemyKilledPred, value);
}
// Passes its own fallback, unlike GetPlayerName, so a caller sees "0" before the first chest is
// opened.
std::string PlayerPrefsManager::GetLastChestOpen() {
    return PlayerPrefs::GetString(LastChestOpenPref, "0");
}
void PlayerPrefsManager::SetLastChestOpen(const std::string& value) {
    PlayerPrefs::SetString(LastChestOpenPref, value);
}

int PlayerPrefsManager::GetMode() {
    return PlayerPrefs::GetInt(ModePref);
}
// Expects kCareerMode (0) or kFreeMode (1), but stores any other number unchanged.
void PlayerPrefsManager::SetMode(int value) {
    PlayerPrefs::SetInt(ModePref, value);
}
// Tells a level that was never chosen from a stored one, which GetSelectedLevel cannot do because
// it returns a number either way.
bool PlayerPrefsManager::HasSelectedLevel() {
    return PlayerPrefs::HasKey(SelectedLevelPref);
}
int PlayerPrefsManager::GetSelectedLevel() {
    return PlayerPrefs::GetInt(SelectedLevelPref);
}
void PlayerPrefsManager::SetSelectedLevel(int value) {
    PlayerPrefs::SetInt(SelectedLevelPref, value);
}
int PlayerPrefsManager::GetCurrentLevel() {
    return PlayerPrefs::GetInt(CurrentLevelPref);
}
void PlayerPrefsManager::SetCurrentLevel(int value) {
    PlayerPrefs::SetInt(CurrentLevelPref, value);
}
// With lastLevel 10, a stored 0 becomes 1, 14 becomes 10 and 7 stays 7. lastLevel must be at least
// 1, since std::clamp is undefined when the upper bound is below the lower.
int PlayerPrefsManager::ClampCurrentLevel(int lastLevel) {
    const int current = GetCurrentLevel();
    const int kept = std::clamp(current, 1, lastLevel);
    // Writes back only a corrected level, so a valid one costs no write and later GetCurrentLevel
    // calls agree with the returned value.
    if (kept != current) SetCurrentLevel(kept);
    return kept;
}
// Shares its key with SetCash but discards the old balance: with 100 stored, passing 50 leaves 50.
// To pay a reward this way, the caller must include the existing coins in the value.
void PlayerPrefsManager::SetCashBalance(int value) {
    PlayerPrefs::SetInt(CashPref, value);
}

int PlayerPrefsManager::GetOpenVehicle(int index) {
    return PlayerPrefs::GetInt(IndexedKey(OpenVehiclePref, index));
}
// Index 2 is stored under "OpenVehicle2"; kVehicleOwned is the value that marks it owned.
void PlayerPrefsManager::SetOpenVehicle(int index, int value) {
    PlayerPrefs::SetInt(IndexedKey(OpenVehiclePref, index), value);
}
// Does not consult the vehicle's ownership key, so the caller has to check that before saving a
// choice.
void PlayerPrefsManager::SetSelectedVehicle(int value) {
    PlayerPrefs::SetInt(SelectedVehiclePref, value);
}
void PlayerPrefsManager::SetOpenTrack(int index, int value) {
    PlayerPrefs::SetInt(IndexedKey(OpenTrackPref, index), value);
}
// Selecting a track does not open it; that is recorded separately, per index, by SetOpenTrack.
void PlayerPrefsManager::SetSelectedTrack(int value) {
    PlayerPrefs::SetInt(SelectedTrackPref, value);
}

int PlayerPrefsManager::GetPrivacy() {
    return PlayerPrefs::GetInt(PrivacyPref);
}
void PlayerPrefsManager::SetPrivacy(int value) {
    PlayerPrefs::SetInt(PrivacyPref, value);
}
int PlayerPrefsManager::GetHSA() {
    return PlayerPrefs::GetInt(HSAPref);
}
void PlayerPrefsManager::SetHSA(int value) {
    PlayerPrefs::SetInt(HSAPref, value);
}
int PlayerPrefsManager::GetPlayFirst() {
    return PlayerPrefs::GetInt(PlayFirstPref);
}
// Uses "PlayFirst", a different entry from the "PlayFirstTime" behind SetPlayFirstTime, so the two
// flags change independently.
void PlayerPrefsManager::SetPlayFirst(int value) {
    PlayerPrefs::SetInt(PlayFirstPref, value);
}
void PlayerPrefsManager::SetPersonalAds(int value) {
    PlayerPrefs::SetInt(PersonalAdsPref, value);
}
void PlayerPrefsManager::SetRateUS(int value) {
    PlayerPrefs::SetInt(RateUSPref, value);
}

float PlayerPrefsManager::GetGameMusic() {
    return PlayerPrefs::GetFloat(GameMusicPref);
}
// The 0 to 1 range is not enforced, so the caller must keep the volume within it.
void PlayerPrefsManager::SetGameMusic(float value) {
    PlayerPrefs::SetFloat(GameMusicPref, value);
}
float PlayerPrefsManager::GetGameSound() {
    return PlayerPrefs::GetFloat(GameSoundPref);
}
void PlayerPrefsManager::SetGameSound(float value) {
    PlayerPrefs::SetFloat(GameSoundPref, value);
}
int PlayerPrefsManager::GetPlayFirstTime() {
    return PlayerPrefs::GetInt(PlayFirstTimePref);
}
void PlayerPrefsManager::SetPlayFirstTime(int value) {
    PlayerPrefs::SetInt(PlayFirstTimePref, value);
}
int PlayerPrefsManager::GetFirstVolume() {
    return PlayerPrefs::GetInt(FirstVolumePref);
}
void PlayerPrefsManager::SetFirstVolume(int value) {
    PlayerPrefs::SetInt(FirstVolumePref, value);
}
// Lets a caller apply a default sensitivity only when none was saved, without mistaking a stored 0
// for an absent one.
bool PlayerPrefsManager::HasSensitivity() {
    return PlayerPrefs::HasKey(SensitivityPref);
}

}  // namespace game
