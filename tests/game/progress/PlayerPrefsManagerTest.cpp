// The saved-progress facade: the coin balance, ownership keys, the shared keys, the level
// range and the odd defaults.
#include <gtest/gtest.h>

#include <climits>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/PlayerPrefsManager.h"

using engine::PlayerPrefs;
using game::PlayerPrefsManager;

namespace {
// Every test opens its own in-memory store and closes it afterwards, so no balance or key written
// by one test is still there in the next. The facade's functions are static and work on this one
// open store, which is why the tests can write a key directly and read it back through the facade,
// or the other way round.
class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::OpenInMemory(); }
    void TearDown() override { PlayerPrefs::Close(); }
};
}  // namespace

TEST_F(PlayerPrefsManagerTest, CashAddsAndDeductsOnTheOneCoinBalance) {
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 0);
    // Written past the facade, to show that GetCash and SetCash work on this very key: 40 + 100 =
    // 140.
    PlayerPrefs::SetInt("TotalCoins", 40);
    PlayerPrefsManager::SetCash(100);  // adds, does not replace
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 140);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 140);
    PlayerPrefsManager::DeductCash(50);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 90);
    PlayerPrefsManager::DeductCash(200);  // no lower bound
    // 90 - 200 = -110, stored as it is; a caller that must not overdraw has to compare with
    // GetCash first.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), -110);
    // No overflow check either: the balance wraps as a 32-bit integer, without undefined behaviour.
    PlayerPrefs::SetInt("TotalCoins", INT_MAX);
    PlayerPrefsManager::SetCash(1);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), INT_MIN);
}

TEST_F(PlayerPrefsManagerTest, WeaponOwnershipIsThreeUnderPlainDecimalKeys) {
    PlayerPrefsManager::SetUnlockPlayer(2, 1);
    // The setter stores whatever number it is given, so a caller has to pass 3 to make a weapon
    // owned.
    EXPECT_NE(PlayerPrefsManager::GetUnlockPlayer(2), 3) << "1 does not make a weapon owned";
    PlayerPrefsManager::SetUnlockPlayer(0, 3);
    // A two-digit index shows how the key is built: the number follows the name directly, with no
    // padding and no separator.
    PlayerPrefsManager::SetUnlockPlayer(10, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockPlayer0"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockPlayer10"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("UnlockPlayer010"));
    EXPECT_FALSE(PlayerPrefs::HasKey("UnlockPlayer_10"));
    // A weapon that was never written reads 0, which is not the owned value.
    EXPECT_EQ(PlayerPrefsManager::GetUnlockPlayer(1), 0);
}

TEST_F(PlayerPrefsManagerTest, KeysKindsAndDefaultsAreTheSavedOnes) {
    // The default is the text "0", not an empty string, so a caller that parses it as a number
    // gets zero on a fresh store.
    EXPECT_EQ(PlayerPrefsManager::GetLastChestOpen(), "0");
    PlayerPrefsManager::SetLastChestOpen("1735000000");
    EXPECT_EQ(PlayerPrefs::GetString("LastChestOpen"), "1735000000");

    PlayerPrefsManager::SetCurrentlySelectedPlayer(4);
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(2);
    PlayerPrefsManager::SetSensitivity(1.75f);
    // The name is kept as a string; saved as a number it would lose its leading zeros.
    PlayerPrefsManager::SetPlayerName("007");
    PlayerPrefsManager::SetTutorials(1);
    PlayerPrefsManager::SetSMap(5);
    PlayerPrefsManager::SetHeadshot(2);
    // Headshots add up like kills do: 2 + 3 = 5 here, and 4 + 4 = 8 below.
    PlayerPrefsManager::SetHeadshot(3);
    PlayerPrefsManager::SetEnemyKilled(4);
    PlayerPrefsManager::SetEnemyKilled(4);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentlySelectedPlayer"), 4);
    // Some keys differ from their method names: this one has no "Pref", and SetTutorials writes
    // "SwipeTut". Renaming a key to match its method would lose the value already saved under it.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentlySelectedSkin"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 1.75f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "007");
    EXPECT_EQ(PlayerPrefs::GetInt("SwipeTut"), 1);
    // SetSMap is read back through GetMap, although the names do not match.
    EXPECT_EQ(PlayerPrefsManager::GetMap(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Headshot"), 5);  // the setter adds
    EXPECT_EQ(PlayerPrefsManager::GetEnemyKilled(), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 8);

    PlayerPrefsManager::DeleteAllData();
    // Looks at the store itself, since the getters' defaults would hide a key that was left
    // behind.
    EXPECT_TRUE(PlayerPrefs::store().entries().empty());
    EXPECT_EQ(PlayerPrefsManager::GetLastChestOpen(), "0");
    EXPECT_EQ(PlayerPrefsManager::GetCurrentlySelectedPlayer(), 0);
}

// The screens, the run and the ad service agree only through these names: each operation
// must land on the saved key letter for letter, and read back what it wrote.
TEST_F(PlayerPrefsManagerTest, SharedKeysAreWrittenUnderTheirSavedNames) {
    using P = PlayerPrefsManager;
    // One setter, its getter and the key they share. A null getter means that only the written key
    // is checked.
    struct IntCase {
        void (*set)(int);
        int (*get)();
        const char* key;
    };
    const IntCase ints[] = {
        {P::SetMode, P::GetMode, "MODE"},
        {P::SetSelectedLevel, P::GetSelectedLevel, "SelectedLevel"},
        {P::SetCurrentLevel, P::GetCurrentLevel, "CurrentLevel"},
        {P::SetCashBalance, P::GetCash, "TotalCoins"},
        {P::SetPrivacy, P::GetPrivacy, "Privacy"},
        {P::SetHSA, P::GetHSA, "HSA"},
        {P::SetPlayFirst, P::GetPlayFirst, "PlayFirst"},
        {P::SetPlayFirstTime, P::GetPlayFirstTime, "PlayFirstTime"},
        {P::SetFirstVolume, P::GetFirstVolume, "firstvolume"},
        {P::SetPersonalAds, nullptr, "PersonalAds"},
        {P::SetRateUS, nullptr, "RateUS"},
        {P::SetSelectedVehicle, nullptr, "SelectedVehicle"},
        {P::SetSelectedTrack, nullptr, "SelectedTrack"},
    };
    // The value grows by one per row, from 7 to 19, so a getter that reads a neighbour's key is
    // caught: PlayFirst gets 13 and PlayFirstTime 14. None is 0, which is what a missing key reads
    // as.
    int value = 7;
    for (const IntCase& c : ints) {
        c.set(value);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), value) << c.key;
        if (c.get) {
            EXPECT_EQ(c.get(), value) << c.key;
        }
        ++value;
    }
    // Relies on the loop above having written "SelectedLevel".
    EXPECT_TRUE(P::HasSelectedLevel());
    P::SetGameMusic(0.25f);
    P::SetGameSound(0.5f);
    // 0.25 and 0.5 are exact in binary, so plain equality holds for the floats.
    EXPECT_EQ(PlayerPrefs::GetFloat("GAMEMUSIC"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("GAMESOUND"), 0.5f);
    P::SetOpenVehicle(12, P::kVehicleOwned);
    P::SetOpenTrack(3, 1);
    // Owned is 1 for a vehicle, while for a weapon it is 3; the two values must not be mixed up.
    EXPECT_EQ(PlayerPrefs::GetInt("OpenVehicle12"), 1);
    EXPECT_EQ(P::GetOpenVehicle(12), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("OpenTrack3"), 1);
}

TEST_F(PlayerPrefsManagerTest, TheLevelScreensKeepTheStoredLevelInTheirRange) {
    // With `stored` false the key is absent and `current` is not used. `last` is the highest level
    // the calling screen offers, and `kept` is the level expected afterwards.
    struct Case {
        bool stored;
        int current;
        int last;
        int kept;
    };
    const Case cases[] = {
        {false, 0, 10, 1},  // a fresh store starts at level 1
        {true, -5, 10, 1},  // a tampered one below the first level
        {true, 4, 10, 4},   // in range: left as it is
        {true, 10, 8, 8},   // past the older screen's list
        {true, 2147483647, 10, 10},
    };
    for (const Case& c : cases) {
        // Clears the level kept by the previous row, so each row sees only its own starting state.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("CurrentLevel", c.current);
        // The call both returns the level and writes it back. With 10 stored and a last level of
        // 8, it returns 8 and the key then holds 8, so the 10 is gone even for a screen with a
        // longer list.
        EXPECT_EQ(PlayerPrefsManager::ClampCurrentLevel(c.last), c.kept) << c.current;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.kept) << c.current;
    }
}
