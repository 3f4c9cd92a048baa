// The game's hooks into the first-person kit: hits on the boss, the death fade with the
// dialog of the mode, the starting weapon chosen in the front end, and getting up again.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/enemies/ShootingAiTut.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/run/FpsKitHooks.h"
#include "game/run/GameManager.h"
#include "game/run/RunServices.h"
#include "kits/fpskit/KitHooks.h"
#include "tests/kits/fpskit/KitFixture.h"

using engine::PlayerPrefs;
using engine::Time;

namespace {

// Plays hits, deaths and weapon choice on KitFixture's player with the game's hooks installed. The
// constructor publishes a sleeping run controller through GameManager::instance, which is how the
// end of a death fade finds the dialogs to open. A test picks the mode, deals damage or pulls the
// trigger, then steps the world and reads the boss, the fader, the dialogs and the time scale. The
// weapon holder settles its starting weapon in the first frame, so settings for it must be made
// before that. The destructor resets the instance and the time scale, since both outlive the
// fixture.
class FpsKitHooksTest : public ::testing::Test, public testing_support::KitFixture {
protected:
    FpsKitHooksTest() {
        game::FpsKitHooks::Install();
        // Stored choices from an earlier test would change the starting weapon and the mode.
        PlayerPrefs::DeleteAll();
        // A run controller with only its game-over dialogs; asleep, so it runs nothing else.
        runObject = w.Create("GamePlayManager");
        // Put to sleep before the component is added, so that GameManager does not start up on an
        // object without its other references.
        runObject->SetActive(false);
        run = runObject->AddComponent<game::GameManager>();
        run->GameOverDilog = w.Create("GameOverDilog");
        run->GameOverDilog2 = w.Create("GameOverDilog2");
        run->GameOverDilog->SetActive(false);
        run->GameOverDilog2->SetActive(false);
        game::GameManager::instance = run;
        boss = target->AddComponent<game::ShootingAiTut>();
        boss->health = 1000.0f;
    }
    ~FpsKitHooksTest() override {
        // This body runs before KitFixture is torn down, so the static pointer is cleared while
        // the controller still exists.
        game::GameManager::instance = nullptr;
        Time::SetTimeScale(1.0f);
    }

    engine::GameObject* runObject = nullptr;
    game::GameManager* run = nullptr;
    game::ShootingAiTut* boss = nullptr;
};

}  // namespace

TEST_F(FpsKitHooksTest, AWeaponHitCostsTheBossTheWeaponsDamageAndAnArrowFifteen) {
    w.Frames(1);
    holder->SelectWeapon(0);  // the rifle, 25 a hit
    Pull();
    EXPECT_FLOAT_EQ(boss->health, 975.0f);

    w.Seconds(0.5);
    holder->SelectWeapon(2);  // the bow
    Pull();
    // The arrow needs time to fly, while the rifle's hit above counts at once. The bow takes 15:
    // 975 becomes 960.
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(boss->health, 960.0f);

    // Anything without the boss's component takes the shot unharmed.
    target->SetTag("Untagged");
    game::ShootingAiTut* gone = boss;
    engine::World::current().Destroy(gone);
    w.Frames(1);
    holder->SelectWeapon(0);
    Pull();
    EXPECT_NE(rifle->lastHit().collider, nullptr);
}

TEST_F(FpsKitHooksTest, TheDeathFadeEndsWithTheDialogOfTheMode) {
    struct Case {
        int mode;
        bool careerDialog, freeDialog;
    };
    // Mode 0 opens GameOverDilog, mode 1 opens GameOverDilog2 and mode 2 opens neither, though
    // time slows down in all three.
    for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.mode);
        game::run_services::SetMode(c.mode);
        // The case before left the scale at 0.001, at which the fade would hardly advance.
        Time::SetTimeScale(1.0f);
        run->GameOverDilog->SetActive(false);
        run->GameOverDilog2->SetActive(false);
        // Revives the player who died in the case before, so the damage below kills again. 200 is
        // more than the full 100 hit points.
        player->GetUpAgain();
        player->ApplyDamage(200.0f);
        fpskit::LevelLoadFade* fade = player->fader();
        ASSERT_NE(fade, nullptr);
        w.Seconds(1.0);
        // Half of a two-second fade gives an alpha of 0.5; the tolerance allows for the length of
        // a frame.
        EXPECT_NEAR(fade->fadeImage->color.w, 0.5f, 0.02f);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        w.Seconds(1.1);
        EXPECT_FLOAT_EQ(fade->fadeImage->color.w, 1.0f);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
        EXPECT_EQ(run->GameOverDilog->activeSelf(), c.careerDialog);
        EXPECT_EQ(run->GameOverDilog2->activeSelf(), c.freeDialog);
        EXPECT_TRUE(fade->gameObject().activeSelf());
    }
}

TEST_F(FpsKitHooksTest, TheFaderGoesAfterOneSecondOfGameTimeAtTheDialogsTimeScale) {
    player->deathFadeLength = 0.5f;
    player->ApplyDamage(200.0f);
    fpskit::LevelLoadFade* fade = player->fader();
    w.Seconds(0.6);
    // The sums below hold only at this scale: 900 s count as 0.9 s and the further 150 s bring it
    // to 1.05.
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.001f);
    w.Seconds(900.0);  // 0.9 s of game time
    EXPECT_TRUE(fade->gameObject().activeSelf());
    w.Seconds(150.0);
    EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(FpsKitHooksTest, AFadeLengthOfZeroEndsAtOnceWithAlphaZero) {
    game::run_services::SetMode(0);
    player->deathFadeLength = 0.0f;
    player->deathFadeColor = {1.0f, 0.0f, 0.0f, 1.0f};
    player->ApplyDamage(200.0f);
    fpskit::LevelLoadFade* fade = player->fader();
    // Checked without running a frame: the fade finishes inside ApplyDamage, keeps the red and
    // leaves alpha at 0, not 1.
    EXPECT_EQ(fade->fadeImage->color, engine::Color(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    EXPECT_TRUE(run->GameOverDilog->activeSelf());
}

TEST_F(FpsKitHooksTest, TheStartingWeaponIsTheChosenOnePlusTwo) {
    // The fixture's holder has three weapons: with nothing chosen it starts with weapon 2.
    w.Frames(1);
    // No choice counts as 0, and 0 + 2 is the last valid index of a three-weapon list.
    EXPECT_EQ(holder->firstWeapon, 2);
    EXPECT_EQ(holder->currentWeapon, 2);
    EXPECT_TRUE(bow->gameObject().activeSelf());
}

TEST_F(FpsKitHooksTest, AChosenWeaponPastTheListFallsBackToTheConfiguredOne) {
    game::PlayerPrefsManager::SetCurrentlySelectedPlayer(5);
    // Set before the first frame, where it is read. The choice 5 gives index 7, outside 0 to 2, so
    // this value is used instead.
    holder->firstWeapon = 1;
    w.Frames(1);
    EXPECT_EQ(holder->currentWeapon, 1);
    EXPECT_TRUE(
        w.Logged("PlayerWeapons on \"PlayerObj/Weapons\": firstWeapon 7 is outside "
                 "weaponOrder (3 weapons); starting with weapon 1"));
}

TEST_F(FpsKitHooksTest, GettingUpTwiceMakesTwoFadersThatEachClearOverTwoSeconds) {
    game::run_services::SetMode(1);
    player->ApplyDamage(200.0f);
    w.Seconds(2.5);
    const int afterDeath = Faders();
    player->GetUpAgain();
    player->GetUpAgain();
    // Every call makes its own fader, even the second one, which finds the player already up.
    EXPECT_EQ(Faders(), afterDeath + 2);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(body->freezeRotation);
    // Getting up leaves the time scale to the dialog's button.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    // The faders clear on game time, so at 0.001 they would still be there after the two seconds
    // below.
    Time::SetTimeScale(1.0f);
    w.Seconds(1.0);
    EXPECT_EQ(Faders(), afterDeath + 2);
    w.Seconds(1.1);
    EXPECT_EQ(Faders(), afterDeath);
}
