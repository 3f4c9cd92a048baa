// The run controller: preparing a level, the end-of-run checks, win and loss, rewards, the
// camera stations, and the driving controls with the speed ramp.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/device/Reachability.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;
using namespace testing_support;
namespace prefs = game::run_services;

// Takes a run through its life: level set-up, the frame checks that end it, payouts, rewards,
// cameras and driving. Each test builds a RunFixture from a mode, stored levels and coins, then
// either steps the world or calls GameManager's methods directly. Outcomes are read from the
// stored numbers, the dialogs' active flags, the time scale and the log. The Driving tests let two
// frames pass for start-up and then call FixedUpdate themselves, so that steps of the speed ramp
// can be counted. IsBannerHide and the reachability override are static and have to be put back by
// the test that changes them.
TEST(GameManager, PreparesTheChosenCareerLevel) {
    RunFixture run({.mode = 0, .selectedLevel = 3});
    EXPECT_EQ(game::GameManager::instance.get(), run.gm);
    EXPECT_TRUE(run.LevelRoot(3)->activeSelf());
    EXPECT_FALSE(run.LevelRoot(2)->activeSelf());
    EXPECT_TRUE(run.gm->TrainEngine[1]->activeSelf());  // Train[2] is 1
    EXPECT_FALSE(run.gm->TrainEngine[0]->activeSelf());
    EXPECT_FLOAT_EQ(run.throttle->value(), 1.0f);
    EXPECT_FLOAT_EQ(run.gm->TrainSpeed, 8.02f);
    EXPECT_EQ(run.gm->cameraNumber, 1);
    run.w.Frames(2);
    // Started at the level's position and held there for the first second.
    EXPECT_FLOAT_EQ(run.train->Position, 250.0f);
    // Each physics step puts it back; in between it creeps at 0.4 units a second.
    EXPECT_NEAR(run.train->Cars[0]->Position(), 245.0f, 0.01f);
    // The level's first child stays off until the hold of one second is over, and comes on
    // together with NotChangePos.
    EXPECT_FALSE(run.Child(run.LevelRoot(3), 0)->activeSelf());
    run.w.Seconds(1.1);
    EXPECT_TRUE(run.train->NotChangePos);
    EXPECT_TRUE(run.Child(run.LevelRoot(3), 0)->activeSelf());
    run.w.Seconds(1.0);
    EXPECT_GT(run.train->Cars[0]->Position(), 246.0f);  // released
}

// The selected level 3 is stored but has no effect in mode 1: its root stays off and FreeModeLevel
// is shown instead.
TEST(GameManager, FreeModeShowsTheOpenLevelAndRegeneratesHealth) {
    RunFixture run({.mode = 1, .selectedLevel = 3});
    EXPECT_TRUE(run.gm->FreeModeLevel->activeSelf());
    EXPECT_FALSE(run.LevelRoot(3)->activeSelf());
    EXPECT_TRUE(run.gm->FpsPlayer->gameObject().GetComponent<fpskit::FPSPlayer>()->regenerateHealth);
}

TEST(GameManager, ALevelOutsideTheTablesStopsWithAnErrorLine) {
    // The table serves levels 1 to 10, so these ask for index -1, 10 and 98: one below, one just
    // past the end and one far outside.
    for (int level : {0, 11, 99}) {
        RunFixture run({.mode = 0, .selectedLevel = level});
        run.w.Frames(3);
        EXPECT_TRUE(run.w.Logged(fmt::format(
            "GameManager: LevelObjects has no entry for level {} (index {}, 10 entries)", level,
            level - 1)));
        for (auto& root : run.gm->LevelObjects) EXPECT_FALSE(root->activeSelf());
        // The frame checks ask every frame; the line is written once.
        run.w.Frames(30);
        int lines = 0;
        for (const std::string& text : run.w.LogTexts()) {
            // rfind from position 0 matches only at the start of the text, so this adds 1 for each
            // line that begins with the message.
            lines += text.rfind("GameManager: LevelObjects has no entry", 0) == 0;
        }
        EXPECT_EQ(lines, 1) << level;
    }
}

// A win pays 150 coins a level, so level 3 turns 100 coins into 550. The unlocked level rises only
// if the level won was the newest one.
TEST(GameManager, WinningPaysTheLevelAndUnlocksTheNextOnce) {
    struct Case {
        int level, currentBefore, currentAfter;
        bool childOneShown;
    };
    // Level 3 won as the newest unlocks 4; won again with 7 open it changes nothing; level 10
    // stores 11, one past the table, and hides the dialog's second child.
    for (Case c : {Case{3, 3, 4, true}, Case{3, 7, 7, true}, Case{10, 10, 11, false}}) {
        RunFixture run({.mode = 0, .selectedLevel = c.level, .currentLevel = c.currentBefore,
                        .totalCoins = 100});
        run.gm->GameWin();
        EXPECT_EQ(prefs::TotalCoins(), 100 + c.level * 150) << c.level;
        EXPECT_EQ(run.gm->WinCoins->text, std::to_string(c.level * 150));
        EXPECT_EQ(prefs::CurrentLevel(), c.currentAfter);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
        EXPECT_TRUE(run.gm->WinDialoug->activeSelf());
        EXPECT_EQ(run.Child(run.gm->WinDialoug.get(), 1)->activeSelf(), c.childOneShown);
        run.gm->GameWin();  // the dialog is up: nothing more
        EXPECT_EQ(prefs::TotalCoins(), 100 + c.level * 150);
    }
}

TEST(GameManager, TheWinsCoinsStopAtTheTopOfTheBalance) {
    const int top = std::numeric_limits<int>::max();
    struct Case {
        int level, before, after;
    };
    // Level 3 would add 450 to a balance with room for 100, or for none. In the last case level
    // times 150 would itself overflow an int, so the level has to be limited before it is
    // multiplied.
    for (Case c : {Case{3, top - 100, top}, Case{3, top, top}, Case{2000000000, top - 100, top}}) {
        RunFixture run(
            {.mode = 0, .selectedLevel = c.level, .currentLevel = 1, .totalCoins = c.before});
        run.gm->GameWin();
        EXPECT_EQ(prefs::TotalCoins(), c.after) << c.level << " " << c.before;
    }
}

TEST(GameManager, ACollisionEndsTheRunAtTimeScaleZero) {
    // Both levels lie outside the ten-entry table, and GameOver still opens its dialog. At level
    // 50 the dialog's second child is hidden.
    for (int level : {49, 50}) {
        RunFixture run({.mode = 0, .selectedLevel = level});
        run.gm->GameOver();
        EXPECT_TRUE(run.gm->GameOverDilog->activeSelf());
        // Exactly 0 here, where the win and pause dialogs use 0.001, so game time stands still
        // altogether.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(run.Child(run.gm->GameOverDilog.get(), 1)->activeSelf(), level != 50);
    }
}

TEST(GameManager, ALevelWithOneChildLeftIsWonThreeSecondsLaterOnce) {
    RunFixture run({.mode = 0, .selectedLevel = 2, .totalCoins = 0});
    run.w.Seconds(1.5);
    // The highest index goes first, so index 1 still names the same child when it is removed
    // below.
    Destroy(run.Child(run.LevelRoot(2), 2));
    run.w.Seconds(3.5);  // two children left: not cleared
    EXPECT_FALSE(run.gm->FADEIN->activeSelf());
    Destroy(run.Child(run.LevelRoot(2), 1));
    run.w.Frames(2);
    EXPECT_TRUE(run.gm->FADEIN->activeSelf());
    // The win comes 3 s after the level is found cleared: not yet at 2.8 s, but done at 3.1 s.
    // Level 2 then pays 2 * 150 = 300.
    run.w.Seconds(2.8);
    EXPECT_FALSE(run.gm->WinDialoug->activeSelf());
    run.w.Seconds(0.3);
    EXPECT_TRUE(run.gm->WinDialoug->activeSelf());
    EXPECT_EQ(prefs::TotalCoins(), 300);
    // Close the dialog by hand: no further win is pending.
    run.gm->WinDialoug->SetActive(false);
    // The win left the scale at 0.001, where the five seconds below would count as 0.005 and prove
    // nothing.
    Time::SetTimeScale(1.0f);
    run.w.Seconds(5.0);
    EXPECT_EQ(prefs::TotalCoins(), 300);
}

TEST(GameManager, ADestroyedTrainOpensTheGameOverDialogFourSecondsLater) {
    for (int mode : {0, 1}) {
        RunFixture run({.mode = mode, .selectedLevel = 1});
        run.w.Frames(2);
        run.gm->trainHp->Health = 0.0f;
        run.w.Frames(2);
        EXPECT_TRUE(run.gm->FADEIN->activeSelf());
        EXPECT_TRUE(run.gm->IsHpZero);
        run.w.Seconds(4.1);
        auto texts = run.w.LogTexts();
        // Health stays at 0 through many frames, so a single line shows that the loss is handled
        // once; IsHpZero marks it as under way.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "YES"), 1);
        // Mode 0 opens GameOverDilog and mode 1 opens GameOverDilog1, the one the revive below
        // closes.
        EXPECT_EQ(run.gm->GameOverDilog->activeSelf(), mode == 0);
        EXPECT_EQ(run.gm->GameOverDilog1->activeSelf(), mode == 1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
        if (mode == 1) {
            // The revive reward puts the free-mode run back on the rails.
            run.gm->ADID = 2;
            run.gm->Rewarded();
            EXPECT_EQ(run.gm->trainHp->Health, 100.0f);
            EXPECT_FALSE(run.gm->IsHpZero);
            EXPECT_FALSE(run.gm->GameOverDilog1->activeSelf());
            EXPECT_FALSE(run.gm->FADEIN->activeSelf());
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
    }
}

// A refill goes to one weapon for each reward, and the search order is guns[1], guns[2], guns[0],
// not the order of the array.
TEST(GameManager, AnEmptyWeaponPausesAndTheRewardRefillsOnlyTheFirstEmptyOne) {
    struct Case {
        int before[3];
        int after[3];
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 300, 0}},    // guns[1] first
        {{0, 5, 0}, {0, 5, 300}},    // then guns[2]
        {{0, 5, 7}, {300, 5, 7}},    // then guns[0]
        {{4, 5, 7}, {4, 5, 7}},      // none empty: only resumes
    };
    for (const Case& c : cases) {
        RunFixture run;
        for (int i = 0; i < 3; ++i) run.gm->guns[i]->ammo = c.before[i];
        run.w.Frames(1);
        bool anyEmpty = c.before[0] == 0 || c.before[1] == 0 || c.before[2] == 0;
        EXPECT_EQ(run.gm->AmmoZeroPAnel->activeSelf(), anyEmpty);
        // Goes by the checks, not the name: the flag is true while some weapon is empty, along
        // with the panel.
        EXPECT_EQ(run.gm->IsAmmoNotZero, anyEmpty);
        run.gm->ADID = 3;
        run.gm->Rewarded();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(run.gm->guns[i]->ammo, c.after[i]) << i;
        // Read before another frame runs, since in the first case guns[0] and guns[2] are still at
        // 0.
        EXPECT_FALSE(run.gm->AmmoZeroPAnel->activeSelf());
        EXPECT_FALSE(run.gm->IsAmmoNotZero);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST(GameManager, RewardsOfOtherKindsAndUnknownIds) {
    RunFixture run({.mode = 0, .selectedLevel = 4, .currentLevel = 9});
    run.gm->ADID = 1;
    run.gm->Rewarded();
    EXPECT_TRUE(game::GameManager::IsBannerHide);
    EXPECT_FALSE(run.gm->BannerBtn->activeSelf());
    run.gm->ADID = 7;
    // A handled reward could set the scale back to 1, so a scale still at 0.001 shows that id 7
    // did nothing.
    Time::SetTimeScale(0.001f);
    run.gm->Rewarded();  // ignored
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    // The flag is static and would hide the banner in later tests.
    game::GameManager::IsBannerHide = false;
}

// NextLevel raises the selected level by one and lifts the unlocked level only when the new
// selection is above it: selecting 3 with 7 open leaves 7.
TEST(GameManager, NextLevelNeverLowersTheUnlockedLevel) {
    RunFixture run({.mode = 0, .selectedLevel = 2, .currentLevel = 7});
    run.gm->NextLevel();
    EXPECT_EQ(prefs::SelectedLevel(), 3);
    EXPECT_EQ(prefs::CurrentLevel(), 7);
    EXPECT_TRUE(run.w.Logged("SelectedLevel3"));
    EXPECT_TRUE(run.w.Logged("CurrentLevel7"));
    // A completed video moves on just as NextLevel does, here from 3 to 4.
    run.gm->onRewardedVideoCompleted();
    EXPECT_EQ(prefs::SelectedLevel(), 4);
    EXPECT_EQ(prefs::CurrentLevel(), 7);
    // Brings the unlocked level down to the selected 4, so the next step to 5 has to raise both.
    prefs::SetCurrentLevel(4);
    run.gm->NextLevel();
    EXPECT_EQ(prefs::CurrentLevel(), 5);
}

TEST(GameManager, BannerStaysHiddenOnceEarned) {
    game::GameManager::IsBannerHide = true;
    RunFixture run;
    game::GameManager::IsBannerHide = true;  // the fixture starts from a fresh process state
    // Shown by hand so that Start has something to hide.
    run.gm->BannerBtn->SetActive(true);
    run.gm->Start();
    EXPECT_FALSE(run.gm->BannerBtn->activeSelf());
    game::GameManager::IsBannerHide = false;
}

TEST(GameManager, TheCameraCyclesThroughThreeStations) {
    RunFixture run;
    auto cameraX = [&] { return run.gm->MainCamera->transform().position().x; };
    EXPECT_FLOAT_EQ(cameraX(), 10.0f);  // station 0 at creation
    // cameraNumber is already 1 after set-up, so the first call goes to the second station; after
    // the third it wraps to the first.
    const float expected[] = {20.0f, 30.0f, 10.0f, 20.0f};
    for (float x : expected) {
        run.gm->CameraFunction();
        EXPECT_FLOAT_EQ(cameraX(), x);
    }
}

TEST(GameManager, GunsPauseControlsAndRiding) {
    RunFixture run;
    // Gun numbers start at 1 while the array starts at 0, so gun 1 is TrainGun[0].
    run.gm->GunSelection(1);
    EXPECT_TRUE(run.gm->TrainGun[0]->activeSelf());
    EXPECT_FALSE(run.gm->TrainGun[1]->activeSelf());
    run.gm->GunSelection(2);
    EXPECT_TRUE(run.gm->TrainGun[1]->activeSelf());
    EXPECT_FALSE(run.gm->TrainGun[2]->activeSelf());

    run.gm->ControllerHide();
    auto* image = run.gm->ControllerButtons->GetComponent<Image>();
    // Hiding only stops the panel from taking touches; the object itself stays active.
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_TRUE(run.gm->ControllerButtons->activeSelf());
    run.gm->ControllerShow();
    EXPECT_TRUE(image->raycastTarget);

    run.gm->GamePause();
    EXPECT_TRUE(run.gm->GamePauseDilog->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    // Switched off by hand to show that resuming also turns the train back on.
    run.train->gameObject().SetActive(false);
    run.gm->GameResume();
    EXPECT_FALSE(run.gm->GamePauseDilog->activeSelf());
    EXPECT_TRUE(run.train->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    run.gm->IsInTrain = true;
    // Riding is applied by the frame check, not by setting the flag, so the parent changes only
    // after a frame.
    run.w.Frames(1);
    EXPECT_EQ(run.gm->FpsPlayer->parent(), run.gm->traincollider.get());
    run.gm->IsInTrain = false;
    run.w.Frames(1);
    EXPECT_EQ(run.gm->FpsPlayer->parent(), nullptr);

    run.gm->MissionOk();
    EXPECT_FALSE(run.gm->MissionDilog->activeSelf());
    // Each call flips the headlight: it is off after this one and on again after the second below.
    run.gm->LightFunction();
    EXPECT_FALSE(run.gm->HeadLight->activeSelf());
    // The horn may sound over itself.
    SilentAudioDevice& device = Audio::UseSilentDevice();
    run.gm->HornFunction();
    run.gm->HornFunction();
    run.w.Frames(1);
    EXPECT_EQ(device.CountPlays("tone:square:220:0.5"), 2);
    run.gm->LightFunction();
    EXPECT_TRUE(run.gm->HeadLight->activeSelf());
}

TEST(Driving, EmergencyBrakeFromOneStopsOnTheTwentiethStep) {
    RunFixture run;
    run.w.Frames(2);
    run.train->Speed = 1.0f;
    run.gm->EmergancyBreak();
    // The target speed drops to 0 at once, while the train's own speed comes down only in
    // FixedUpdate.
    EXPECT_EQ(run.gm->TrainSpeed, 0.0f);
    // From 1.0 the brake takes twenty steps, 0.05 each on average. The speed must still be above 0
    // after nineteen and then be exactly 0, without running into reverse.
    for (int step = 1; step <= 19; ++step) {
        run.gm->FixedUpdate();
        EXPECT_GT(run.train->Speed, 0.0f) << "step " << step;
    }
    run.gm->FixedUpdate();
    EXPECT_EQ(run.train->Speed, 0.0f);
    EXPECT_EQ(run.gm->EmergancyBreakValue, 0.0f);
    EXPECT_EQ(run.gm->TrainSpeedText->text, "0.00 KM/H");
}

TEST(Driving, FullThrottleSettlesJustBelowTheTopSpeed) {
    RunFixture run;
    run.w.Frames(2);
    // At 0.02 a step, 8.02 takes about 401 steps, so 600 leave time to settle.
    for (int step = 0; step < 600; ++step) run.gm->FixedUpdate();
    float speed = run.train->Speed;
    EXPECT_LT(speed, 8.02f);
    // The ramp may stop up to one step of 0.02 short of the target; the extra 0.001 allows for
    // rounding.
    EXPECT_GT(speed, 8.02f - 0.021f);
    // The display shows ten times the speed, so 8.0 reads "80.00 KM/H".
    EXPECT_EQ(run.gm->TrainSpeedText->text, fmt::format("{:.2f} KM/H", speed * 10.0f));
    EXPECT_NEAR(run.engineSound->pitch, speed / 20.0f, 1e-5f);
    // Every car controller got the new speed.
    EXPECT_EQ(run.train->Cars[2]->BackAxis->speed(), speed);
    EXPECT_TRUE(run.w.Logged("not zero"));
    EXPECT_TRUE(run.gm->t2->activeSelf());
    EXPECT_FALSE(run.Child(run.gm->TrainSliders.get(), 0)->activeSelf());
}

TEST(Driving, SwitchingDirectionRampsDownToExactlyZeroThenReverses) {
    RunFixture run;
    run.w.Frames(2);
    run.train->Speed = 3.0f;
    // Pressing the forward button switches to reverse: IsForward turns false, the backward button
    // takes its place and the throttle drops to 0, so the train first has to slow down.
    run.gm->ForwardFunction();
    EXPECT_FALSE(run.gm->IsForward);
    EXPECT_FALSE(run.gm->ForwardButton->activeSelf());
    EXPECT_TRUE(run.gm->BackwardButton->activeSelf());
    EXPECT_EQ(run.throttle->value(), 0.0f);
    float previous = run.train->Speed;
    int steps = 0;
    // The limit of 1000 steps ends the loop if the speed never lands on exactly 0.
    while (run.train->Speed != 0.0f && steps < 1000) {
        run.gm->FixedUpdate();
        ++steps;
        // The step that reaches 0 may be shorter than 0.02, so only the steps before it are
        // measured.
        if (run.train->Speed != 0.0f) {
            EXPECT_NEAR(previous - run.train->Speed, 0.02f, 1e-4f);
        }
        previous = run.train->Speed;
    }
    EXPECT_EQ(run.train->Speed, 0.0f);
    // 3.0 / 0.02 = 150 steps, give or take one for float rounding.
    EXPECT_NEAR(steps, 150, 1);
    run.gm->FixedUpdate();
    EXPECT_EQ(run.train->Speed, 0.0f);  // stays put at zero throttle
    // Full throttle backwards now runs the train the other way.
    run.throttle->SetValue(1.0f);
    // Full throttle gives -8.0 in reverse but 8.02 forwards; the two limits are not mirror images.
    EXPECT_FLOAT_EQ(run.gm->TrainSpeed, -8.0f);
    for (int i = 0; i < 10; ++i) run.gm->FixedUpdate();
    EXPECT_NEAR(run.train->Speed, -0.2f, 1e-4f);
    // In reverse the pitch is speed / 8, so -0.2 gives -0.025; forwards it is speed / 20.
    EXPECT_NEAR(run.engineSound->pitch, -0.025f, 1e-5f);
    EXPECT_EQ(run.gm->TrainSpeedText->text, "-2.00 KM/H");
    run.gm->BackwardFunction();
    EXPECT_TRUE(run.gm->IsForward);
    EXPECT_TRUE(run.gm->ForwardButton->activeSelf());
}

TEST(Health, ShowsTheFillAndTheShortestNumber) {
    TestWorld w;
    auto* hp = w.CreateWith<game::health>("Hp");
    hp->healthfill = w.CreateWith<Image>("Bar");
    hp->healthtext = w.CreateWith<Text>("Label");
    // The label shows the raw number, even -0 and -5, while the bar's fill is held between 0 and
    // 1: 92.5 fills 0.925 and -5 fills nothing.
    for (auto [value, text] :
         {std::pair{100.0f, "100"}, {92.5f, "92.5"}, {0.0f, "0"}, {-0.0f, "-0"}, {-5.0f, "-5"}}) {
        hp->Health = value;
        w.Frames(1);
        EXPECT_EQ(hp->healthtext->text, text);
        EXPECT_FLOAT_EQ(hp->healthfill->fillAmount(), std::clamp(value / 100.0f, 0.0f, 1.0f));
    }
    hp->healthtext->text = "edited";  // the next frame shows the health again
    w.Frames(1);
    EXPECT_EQ(hp->healthtext->text, "-5");
    hp->healthtext = nullptr;  // optional
    w.Frames(1);
}

TEST(GameManager, RateUsNeedsTheInternetAndLaterJustWins) {
    RunFixture run({.mode = 0, .selectedLevel = 2, .currentLevel = 2});
    run.gm->RateUsDilog->SetActive(true);
    // Stands in for a device without a connection; it is global, so it is lifted again before the
    // second half.
    device::SetReachabilityOverride(device::NetworkReachability::None);
    run.gm->RateUs();  // offline: the dialog stays open, nothing is won
    EXPECT_TRUE(run.gm->RateUsDilog->activeSelf());
    EXPECT_FALSE(run.gm->WinDialoug->activeSelf());
    // Either no entry or a value other than 1 will do: the rating must not be stored as given.
    EXPECT_FALSE(PlayerPrefs::HasKey("RateUS") && PlayerPrefs::GetInt("RateUS") == 1);
    device::SetReachabilityOverride(std::nullopt);
    run.gm->RateUsLater();
    EXPECT_FALSE(run.gm->RateUsDilog->activeSelf());
    EXPECT_TRUE(run.gm->WinDialoug->activeSelf());
    EXPECT_EQ(prefs::TotalCoins(), 300);
}

// A tampered store holds any number: the level is clamped before any arithmetic, so the
// award never overflows and the coin balance never wraps.
TEST(GameManager, StoredLevelsAtTheEndsOfIntNeverOverflow) {
    {
        // The level is held at 1,000,000, so the award is 150,000,000. The balance has room for
        // only 647 more and stops at the largest int.
        RunFixture run({.mode = 0, .selectedLevel = 2147483647, .currentLevel = 2147483647,
                        .totalCoins = 2147483000});
        run.gm->GameWin();
        EXPECT_EQ(prefs::TotalCoins(), 2147483647) << "the balance saturates";
        EXPECT_EQ(run.gm->WinCoins->text, std::to_string(1'000'000 * 150));
        // Adding one to the largest int would wrap to a negative level, which this rules out.
        EXPECT_GT(prefs::CurrentLevel(), 0);
    }
    {
        // The smallest int has to be written as a difference, because 2147483648 does not fit an
        // int before the minus sign applies.
        RunFixture run({.mode = 0, .selectedLevel = -2147483647 - 1});
        run.w.Frames(3);
        EXPECT_TRUE(run.w.Logged("GameManager: LevelObjects has no entry for level -1 (index -2, 10 entries)"));
        run.gm->NextLevel();
        // The stored level counts as -1, so moving on by one gives 0.
        EXPECT_EQ(prefs::SelectedLevel(), 0);
    }
}
