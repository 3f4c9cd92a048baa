// Escape on the front-end screens takes the way back a player expects: a dialog's NO or
// CLOSE, the settings' OK, the screens' BACK, and never an answer that spends coins or
// starts an ad.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/KeyRemapPanel.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

// Drives the front-end scenes to a given screen by script, taps Escape and checks where the player
// ends up. The strings here are the opening scripts, and the longer ones extend the shorter, so
// they must stay in this order: constants in one source file are initialized from top to bottom.
// The first test runs a table of screens through one shared world, and the second follows Escape
// through nested panels while a key is being awaited.
const std::string kMenu = "prefs.int Privacy 1\nload 1\nframes 2\n";
const std::string kSettings = kMenu + "click \"Canvas/Settings\"\nframes 1\n";
const std::string kKeys =
    kSettings + "click \"Canvas/SettingPanel/AudioAndControls/Keys\"\nframes 1\n";
const std::string kWeapons = "load 2\nframes 2\nclick \"Canvas/Play\"\nframes 2\n";
const std::string kGarage = "load 4\nframes 2\n";

class BackKeyTest : public ::testing::Test, public frontend_testing::FrontendFixture {};

}  // namespace

TEST_F(BackKeyTest, EscapeTakesEachScreensWayBack) {
    struct Case {
        const char* name;
        std::string open;
        int scene;               // the scene after Escape
        // Null where Escape changes the scene or opens something instead of closing a panel; the
        // hidden checks are then skipped.
        const char* hidden;      // closed by Escape
        const char* stillShown;  // what it went back to
    } cases[] = {
        {"settings: OK", kSettings, 1, "Canvas/SettingPanel", "Canvas/Play"},
        {"keys and buttons: BACK", kKeys, 1, "Canvas/KeyBindings", "Canvas/SettingPanel"},
        {"mode chooser: CLOSE", kMenu + "click \"Canvas/Play\"\nframes 1\n", 1, "Canvas/ModePanel",
         "Canvas/Play"},
        {"free coins: CLOSE", kMenu + "click \"Canvas/FreeCoins\"\nframes 1\n", 1,
         "Canvas/FreeCashPanel", "Canvas/Play"},
        {"more games: CLOSE", kMenu + "click \"Canvas/MoreGames\"\nframes 1\n", 1,
         "Canvas/MoreGamesPanel", "Canvas/Play"},
        {"exit question: NO", kMenu + "click \"Canvas/Exit\"\nframes 1\n", 1, "Canvas/ExitDialog",
         "Canvas/Play"},
        {"menu: asks whether to exit", kMenu, 1, nullptr, "Canvas/ExitDialog"},
        {"levels: BACK", "load 2\nframes 2\n", 1, nullptr, "Canvas/Play"},
        {"weapons: BACK", kWeapons, 1, nullptr, "Canvas/Play"},
        {"weapon short of coins: CLOSE",
         kWeapons + "click \"WeaponPanel/Next\"\nframes 1\nclick \"WeaponPanel/Buy\"\nframes 1\n",
         2, "WeaponPanel/NeedCash", "WeaponPanel"},
        {"garage vehicles: BACK", kGarage, 2, nullptr, "Canvas/Play"},
        {"garage tracks: BACK", kGarage + "click \"VehicleScreen/Tracks\"\nframes 1\n", 2, nullptr,
         "Canvas/Play"},
        {"garage short of coins: NO THANKS",
         kGarage +
             "click \"VehicleScreen/Right\"\nframes 1\nclick \"VehicleScreen/Buy\"\nframes 1\n",
         4, "VehicleScreen/FreeCoinsDialog", "VehicleScreen/Buy"},
        {"consent: Deny", "load 0\nframes 2\n", 0, nullptr, "Canvas/LoadingPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world and store, so each starts by wiping what the last one left.
        // The 40 coins are too few for the weapon and the vehicle that two cases try to buy, which
        // is what brings up their dialogs.
        Play("prefs.clear\nprefs.int TotalCoins 40\n" + c.open);
        if (c.hidden) {
            // Without this a panel that never opened would pass the check that Escape closed it.
            ASSERT_TRUE(Shown(c.hidden)) << "the screen opened";
        }
        // The second that follows gives a scene change time to finish before the scene index is
        // read.
        Play("key.tap Escape\nseconds 1\n");
        EXPECT_EQ(scene(), c.scene);
        if (c.hidden) {
            EXPECT_FALSE(Shown(c.hidden));
        }
        if (c.stillShown) {
            EXPECT_TRUE(Shown(c.stillShown));
        }
        EXPECT_EQ(Pref("TotalCoins"), 40) << "nothing bought, no reward";
    }
    // Reads what the last case left in the store, so the consent case must stay at the end of the
    // table. A missing answer would read as -1, not 0.
    EXPECT_EQ(Pref("HSA"), 0) << "the consent's Escape is its Deny";
}

TEST_F(BackKeyTest, WhileAKeyIsAwaitedEscapeOnlyStopsTheWait) {
    Play(kKeys + "click \"Canvas/KeyBindings/OnFootColumn/Jump\"\nframes 1\n");
    auto* panel = Get<game::KeyRemapPanel>("Canvas/KeyBindings");
    // Confirms that the wait has begun; otherwise the first Escape would close the list and the
    // test would be checking something else.
    ASSERT_TRUE(panel && panel->listening());
    Play("key.tap Escape\nframes 2\n");
    EXPECT_FALSE(panel->listening());
    EXPECT_TRUE(Shown("Canvas/KeyBindings")) << "the list stays open";
    // With no key awaited, the same press now goes back one level at a time: first the key list,
    // then the settings panel beneath it.
    Play("key.tap Escape\nframes 2\n");
    EXPECT_FALSE(Shown("Canvas/KeyBindings"));
    EXPECT_TRUE(Shown("Canvas/SettingPanel"));
    Play("key.tap Escape\nframes 2\n");
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
}
