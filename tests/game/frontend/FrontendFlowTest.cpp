// The front end as a player goes through it: consent on the first launch only, the loading
// bar, the main menu, the mode panel, level selection and back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuManager.h"
#include "kits/adsdk/AdSdk.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::Image;
using engine::Text;

namespace {

// Plays scripts against the real front-end scenes and checks the scene index, the visible panels,
// the stored preferences and the log after each step. Cases that need ads go through scene 0
// first, because the ad service starts there and outlives the load of the menu; the others load
// the menu or level selection directly. Missing preferences read as -1, which lets a test tell a
// key that was never written from a stored 0. A failed script line ends only the Play call, so the
// checks after it still run.
class FrontendFlowTest : public ::testing::Test, public frontend_testing::FrontendFixture {
protected:
    adsdk::AdSdk& sdk() { return *world->world().system<adsdk::AdSdk>(); }
    // Usable only while scene 0 is loaded: Get returns null for a path it can't find, and the
    // result is dereferenced here.
    float bar() { return Get<Image>("Canvas/LoadingPanel/Bar/Fill")->fillAmount(); }
};

TEST_F(FrontendFlowTest, FirstLaunchAsksOnlyAndStartsNothingUntilAnswered) {
    // Ten seconds is well past the six-second delay before the menu opens, so still being in scene
    // 0 shows that the countdown has not begun.
    Play("load 0\nseconds 10\n");
    EXPECT_EQ(scene(), 0);
    EXPECT_TRUE(Shown("Canvas/PrivacyPanel"));
    EXPECT_FALSE(Shown("Canvas/LoadingPanel"));
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_FALSE(sdk().isInitialized());
    EXPECT_EQ(Pref("Privacy"), -1);
    EXPECT_EQ(Pref("HSA"), -1);
}

TEST_F(FrontendFlowTest, DenyStoresTheAnswerAndOpensTheMenuSixSecondsLaterAtPointNine) {
    Play("load 0\nframes 2\nclick \"Canvas/PrivacyPanel/Deny\"\n");
    EXPECT_EQ(Pref("HSA"), 0);
    EXPECT_EQ(Pref("Privacy"), 1);
    EXPECT_TRUE(Shown("Canvas/LoadingPanel"));
    Play("seconds 5.9\n");
    EXPECT_EQ(scene(), 0);
    // The bar reaches 0.9 in 6 seconds, which is 0.15 a second, so 5.9 seconds gives 0.885.
    EXPECT_NEAR(bar(), 0.885f, 0.005f);
    EXPECT_TRUE(sdk().isInitialized());
    EXPECT_FALSE(sdk().hasUserConsent());
    // The menu opens at the end of the frame in which the delayed call fires.
    float last = bar();
    // Steps one frame at a time and reads the bar before each step, since the bar is gone once the
    // menu has replaced scene 0.
    while (scene() == 0) {
        last = bar();
        Play("frames 1\n");
    }
    // Read a frame before the load: within one fixed step (0.003) of 0.9.
    EXPECT_NEAR(last, 0.9f, 0.0035f);
    EXPECT_EQ(scene(), 1);
    // Two frames ran before the click, so at 60 frames a second the menu is due at about 6.033
    // seconds. The tolerance is slightly more than one frame.
    EXPECT_NEAR(engine::Time::time(), 6.0f + 2.0f / 60.0f, 0.02f);
    EXPECT_NE(At("AdService"), nullptr) << "the ad service survives the load";
    EXPECT_EQ(Get<Text>("Canvas/Coins/Value")->text, "0");
}

// With Privacy already 1 the loading bar starts at once, and the stored HSA of 1 must reach the ad
// SDK as consent without a new answer.
TEST_F(FrontendFlowTest, ALaterLaunchSkipsTheQuestionAndKeepsTheAnswer) {
    Play("prefs.int Privacy 1\nprefs.int HSA 1\nload 0\nframes 1\n");
    EXPECT_FALSE(Shown("Canvas/PrivacyPanel"));
    EXPECT_TRUE(Shown("Canvas/LoadingPanel"));
    Play("seconds 6.1\n");
    EXPECT_EQ(scene(), 1);
    EXPECT_TRUE(sdk().hasUserConsent());
}

TEST_F(FrontendFlowTest, CareerGoesThroughLevelSelectionAndFreeModeStraightToTheRun) {
    Play("prefs.int TotalCoins 450\nload 1\nframes 1\n");
    EXPECT_EQ(Get<Text>("Canvas/Coins/Value")->text, "450");
    Play("click \"Canvas/Play\"\nframes 1\n");
    EXPECT_EQ(Get<Text>("Canvas/ModePanel/Coins/Value")->text, "450");
    Play("click \"Canvas/ModePanel/Free\"\nframes 1\n");
    EXPECT_EQ(scene(), 3);
    EXPECT_EQ(Pref("MODE"), 1);

    // The menu is loaded afresh, and MODE still holds the 1 from the free run, so the 0 below must
    // have been written by Career.
    Play(
        "load 1\nframes 1\nclick \"Canvas/Play\"\nframes 1\nclick "
        "\"Canvas/ModePanel/Career\"\nframes 1\n");
    EXPECT_EQ(scene(), 2);
    EXPECT_EQ(Pref("MODE"), 0);
    // Play opens the weapon panel; its select loads the run behind the loading overlay; back
    // returns to the menu.
    Play("click \"Canvas/Play\"\nframes 1\n");
    EXPECT_TRUE(Shown("WeaponPanel"));
    EXPECT_FALSE(Shown("Canvas"));
    Play("click \"WeaponPanel/Select\"\nframes 1\n");
    EXPECT_TRUE(Shown("WeaponPanel/Loading"));
    Play("frames 3\n");
    EXPECT_EQ(scene(), 3);
    Play("load 2\nframes 1\nclick \"Canvas/Back\"\nframes 1\n");
    EXPECT_EQ(scene(), 1);
}

// Career writes 0 and Free writes 1, so -1 shows that Continue wrote no mode at all.
TEST_F(FrontendFlowTest, ContinueLoadsLevelSelectionWithTheStoredModeUntouched) {
    Play("load 1\nframes 1\nclick \"Canvas/Continue\"\nframes 5\n");
    EXPECT_EQ(scene(), 2);
    EXPECT_EQ(Pref("MODE"), -1);
}

TEST_F(FrontendFlowTest, AFreshInstallSelectsLevelOneWithOnlyItsLockHidden) {
    Play("load 2\nframes 1\n");
    EXPECT_EQ(Pref("CurrentLevel"), 1);
    EXPECT_EQ(Pref("SelectedLevel"), 1);
    EXPECT_TRUE(Shown("Canvas/Pages/Page0/Level1/Highlight"));
    EXPECT_FALSE(Shown("Canvas/Pages/Page0/Level1/Lock"));
    for (const char* lock : {"Page0/Level2/Lock", "Page0/Level3/Lock"}) {
        // Page 0 is the open page, so its locks can be checked for being visible on screen.
        EXPECT_TRUE(Shown(std::string("Canvas/Pages/") + lock)) << lock;
    }
    for (const char* lock : {"Page1/Level4/Lock", "Page3/Level10/Lock"}) {
        // These locks sit on pages that are not open, where Shown would be false whatever their
        // state, so their own active flag is read instead.
        EXPECT_TRUE(At(std::string("Canvas/Pages/") + lock)->activeSelf()) << lock;
    }
    EXPECT_EQ(Get<Text>("Canvas/Info/Stops")->text, "2 stops");
    EXPECT_EQ(Get<Image>("Canvas/Info/Train")->sprite, "train_steam");
    // A locked level's button is covered by its lock: a click on the lock never reaches it,
    // while the unlocked level beside it takes one.
    Play("tap \"Canvas/Pages/Page0/Level2/Lock\"\n"
         "tap \"Canvas/Pages/Page0/Level3/Lock\"\nframes 1\n");
    EXPECT_EQ(Pref("SelectedLevel"), 1);
    EXPECT_FALSE(Shown("Canvas/Pages/Page0/Level2/Highlight"));
    // The scene is loaded again so that it picks up the raised CurrentLevel. Level 2 then has no
    // lock in the way and the same kind of tap selects it.
    Play("prefs.int CurrentLevel 2\nload 2\nframes 1\n"
         "tap \"Canvas/Pages/Page0/Level2\"\nframes 1\n");
    EXPECT_EQ(Pref("SelectedLevel"), 2);
}

TEST_F(FrontendFlowTest, ASecondPlayWhileTheRunLoadsDoesNothing) {
    Play("load 2\nframes 1\n");
    const int before = world->world().currentSceneHandle();
    // PLAY opens the weapon panel; its SELECT starts the run, and more presses while the run
    // loads (a double click, then one a frame later) must not load it again.
    Play(
        "click \"Canvas/Play\"\nframes 1\n"
        "click \"WeaponPanel/Select\"\nclick \"WeaponPanel/Select\"\nframes 1\n"
        "click \"WeaponPanel/Select\"\nseconds 1\n");
    EXPECT_EQ(scene(), 3);
    // The scene index would be 3 after one load or several; the handle goes up with each load, so
    // a second one would give before + 2.
    EXPECT_EQ(world->world().currentSceneHandle(), before + 1)
        << "the run was loaded more than once";
}

// Each case opens the offer and ends its ad without a reward, then earns a reward from a different
// ad. If the offer were still armed, that later reward would be paid out as coins. The cases run
// in order in one world, so a payout in one would also show in the checks of the next.
TEST_F(FrontendFlowTest, TheFreeCoinsOfferDisarmsWhenItsAdEndsWithoutTheReward) {
    // Through start-up, so the ad service runs; then the rewarded ad loads.
    Play("prefs.int Privacy 1\nprefs.int HSA 1\nload 0\nseconds 6.1\nseconds 1\n");
    ASSERT_EQ(scene(), 1);
    struct Case {
        const char* name;
        const char* watch;
    };
    const Case cases[] = {
        {"closed early", "click \"Canvas/FreeCashPanel/Watch\"\nframes 2\nads close\nframes 2\n"},
        // Pressed again while the next ad still loads.
        {"not ready",
         "click \"Canvas/FreeCashPanel/Watch\"\nframes 2\nads close\nframes 2\n"
         "click \"Canvas/FreeCashPanel/Watch\"\nframes 2\n"},
        {"failed to show", "ads displayfail 1\nclick \"Canvas/FreeCashPanel/Watch\"\nframes 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play("click \"Canvas/FreeCoins\"\nframes 1\n");
        Play(c.watch);
        // Accepts both -1, when the key was never written, and 0.
        EXPECT_LE(Pref("TotalCoins"), 0);
        // The settings panel's rewarded ad grants nothing: it must not pay the old offer.
        Play("click \"Canvas/FreeCashPanel/Close\"\nclick \"Canvas/Settings\"\nseconds 35\n"
             "click \"Canvas/SettingPanel/Rewarded\"\nseconds 6\n"
             "click \"Canvas/SettingPanel/Ok\"\n");
        // Makes sure a reward did arrive; without one, the unchanged balance would prove nothing.
        EXPECT_TRUE(Logged("Rewarded ad received reward"));
        EXPECT_LE(Pref("TotalCoins"), 0);
    }
}

TEST_F(FrontendFlowTest, PageButtonsAtTheEndsAreNotPressable) {
    Play("load 2\nframes 1\n");
    EXPECT_FALSE(Get<engine::Button>("Canvas/Left")->IsInteractable());
    // TryPlay hands back the runner's result instead of failing the test, so a refused click can
    // be the expected outcome.
    EXPECT_FALSE(TryPlay("click \"Canvas/Left\"\n").ok());
    // Three presses lead from Page0 to Page3, the last page, with a frame after each.
    Play(
        "click \"Canvas/Right\"\nframes 1\nclick \"Canvas/Right\"\nframes 1\nclick "
        "\"Canvas/Right\"\nframes 1\n");
    EXPECT_TRUE(Shown("Canvas/Pages/Page3"));
    EXPECT_FALSE(Shown("Canvas/Pages/Page0"));
    EXPECT_FALSE(Get<engine::Button>("Canvas/Right")->IsInteractable());
    EXPECT_FALSE(TryPlay("click \"Canvas/Right\"\n").ok());
    // Calls the method directly, past the disabled button, so rightBtn has to keep to the last
    // page by itself.
    Play("call \"LevelManager\" LevelManager.rightBtn\nframes 1\n");
    EXPECT_TRUE(Shown("Canvas/Pages/Page3")) << "rightBtn on the last page keeps it";
    EXPECT_TRUE(Get<engine::Button>("Canvas/Left")->IsInteractable());
}

// There are ten levels, so a stored 11 must be corrected in the store as well as on screen: both
// CurrentLevel and SelectedLevel become 10, and that level is highlighted and unlocked.
TEST_F(FrontendFlowTest, AStoredLevelPastTheLastIsClampedToTen) {
    Play("prefs.int CurrentLevel 11\nload 2\nframes 1\n");
    EXPECT_EQ(Pref("CurrentLevel"), 10);
    EXPECT_EQ(Pref("SelectedLevel"), 10);
    EXPECT_TRUE(At("Canvas/Pages/Page3/Level10/Highlight")->activeSelf());
    EXPECT_FALSE(At("Canvas/Pages/Page3/Level10/Lock")->activeSelf());
    EXPECT_EQ(Get<Text>("Canvas/Info/Time")->text, "8:00");
    EXPECT_EQ(Get<Image>("Canvas/Info/Train")->sprite, "train_freight");
}

TEST_F(FrontendFlowTest, MenuFreeCoinsAndExit) {
    Play("load 1\nframes 1\nclick \"Canvas/FreeCoins\"\n");
    EXPECT_TRUE(Shown("Canvas/FreeCashPanel"));
    // Calls the reward handler directly, so no ad is needed. It adds 250 coins, refreshes the
    // label and closes the panel before another frame runs.
    Play("call \"MenuManager\" MainMenuManager.FreeCoinsSuccess\n");
    EXPECT_EQ(Pref("TotalCoins"), 250);
    EXPECT_EQ(Get<Text>("Canvas/Coins/Value")->text, "250");
    EXPECT_FALSE(Shown("Canvas/FreeCashPanel"));
    // The other reward path leaves the label until the menu opens again.
    Play("call \"MenuManager\" MainMenuManager.onRewardedVideoCompleted\n");
    // Another 250 makes 500 in the store, while the label still shows the 250 from the first
    // reward.
    EXPECT_EQ(Pref("TotalCoins"), 500);
    EXPECT_EQ(Get<Text>("Canvas/Coins/Value")->text, "250");
    Play("click \"Canvas/Exit\"\n");
    EXPECT_TRUE(Shown("Canvas/ExitDialog"));
    // The question is modal: a mouse click on the menu around it reaches nothing.
    Play("tap \"Canvas/MoreGames\"\n");
    EXPECT_FALSE(Shown("Canvas/MoreGamesPanel"));
    Play("click \"Canvas/ExitDialog/No\"\n");
    EXPECT_FALSE(Shown("Canvas/ExitDialog"));
}

// Clears two references the menu uses and then calls its handlers three times. Both rewards must
// still be stored, 2 times 250, and each empty field must be reported a single time however often
// it is met.
TEST_F(FrontendFlowTest, AnUnsetPanelOrLabelIsReportedOncePerFieldAndTheStepGoesOn) {
    Play("load 1\nframes 1\n");
    auto* menu = Get<game::MainMenuManager>("MenuManager");
    ASSERT_NE(menu, nullptr);
    menu->FreeCashPanel = {};
    menu->TotalCoinsText = {};
    Play("call \"MenuManager\" MainMenuManager.FreeCoinsSuccess\n"
         "call \"MenuManager\" MainMenuManager.FreeCoinsSuccess\n"
         "call \"MenuManager\" MainMenuManager.freecash\n");
    EXPECT_EQ(Pref("TotalCoins"), 500) << "the coins are given all the same";
    auto linesWith = [](const std::string& text) {
        int n = 0;
        // The comparison counts as 1 or 0, so n ends as the number of log lines equal to the whole
        // text.
        for (const engine::LogLine& line : engine::LogLines()) n += line.text == text;
        return n;
    };
    EXPECT_EQ(linesWith("MainMenuManager on \"MenuManager\": FreeCashPanel is not set"), 1);
    EXPECT_EQ(linesWith("MainMenuManager on \"MenuManager\": TotalCoinsText is not set"), 1);
}

TEST_F(FrontendFlowTest, RateUsOfflineChangesNothing) {
    const std::string appPage = "OpenAddress: https://apps.apple.com/app/ironway/id0000000000";
    // Offline, the button must neither store RateUS nor open the page; once online, the same click
    // does both.
    Play("load 1\nframes 1\nnet offline\nclick \"Canvas/RateUs\"\n");
    EXPECT_EQ(Pref("RateUS"), -1);
    EXPECT_FALSE(Logged(appPage));
    Play("net online\nclick \"Canvas/RateUs\"\n");
    EXPECT_EQ(Pref("RateUS"), 1);
    EXPECT_TRUE(Logged(appPage));
}

TEST_F(FrontendFlowTest, MoreGamesOpensStorePagesAndRefusesAnIdentifierThatIsNotPlain) {
    Play("load 1\nframes 1\nclick \"Canvas/MoreGames\"\n");
    EXPECT_TRUE(Shown("Canvas/MoreGamesPanel"));
    Play("click \"Canvas/MoreGamesPanel/StationMaster\"\n");
    EXPECT_TRUE(Logged(
        "OpenAddress: https://play.google.com/store/apps/details?id=com.ironway.stationmaster"));
    // The spaces and the semicolon are not part of a plain identifier, so no store page may be
    // opened for this text.
    Play("call \"MenuManager\" OpenGameLink.OtherGames \"x --new-window; rm -rf ~\"\n");
    EXPECT_FALSE(Logged("OpenAddress: https://play.google.com/store/apps/details?id=x"));
    Play("click \"Canvas/MoreGamesPanel/Close\"\n");
    EXPECT_FALSE(Shown("Canvas/MoreGamesPanel"));
}

}  // namespace
