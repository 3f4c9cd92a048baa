// The run's keyboard in the real gameplay scene: driving keys press the driving panel's
// controls only in the cab, on-foot keys reach the game only on foot, Escape and focus loss
// pause the run wherever the player is, leaving asks first, and the cursor is captured only
// on foot and unpaused.
#include <gtest/gtest.h>

#include <cmath>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/run/GameManager.h"
#include "game/run/TrainManager.h"
#include "game/weapons/PickUpController.h"
#include "kits/touch/ControlActions.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/DesktopControls.h"
#include "kits/touch/Input.h"
#include "kits/touch/PlayContext.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;
using touch::Input;
using touch::KeyCode;
using touch::PlayContext;
using touch::PlayState;

namespace {

constexpr const char* kPanel = "Canvas/GameplayPanel/ControllerButtons";

class DesktopControlsTest : public ::testing::Test {
protected:
    DesktopControlsTest() {
        SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
        SetLogEcho(false);
        Do("prefs.clear\nprefs.int MODE 0\nprefs.int SelectedLevel 1\nload 3\nframes 5\n"
           "click \"Canvas/MissionDilog/OkButton\"\nframes 2\n");
    }
    ~DesktopControlsTest() override {
        SetLogEcho(true);
        PlayContext::Reset();
        touch::Cursor::Reset();
        touch::ControlActions::ResetToDefaults();
        Screen::Reset();
    }
    void Do(const std::string& script) {
        auto done = runner.RunText(script, "keys.scenario");
        ASSERT_TRUE(done) << done.error();
    }
    bool Shown(const std::string& path) {
        GameObject* o = w.world().FindByPath(path);
        return o && o->activeInHierarchy();
    }
    game::GameManager& run() { return *game::GameManager::instance; }
    // The player rides in the cab while driving, so its place is taken against what carries
    // it: a moving train does not count as walking.
    Vector3 Body() {
        engine::Transform* body = run().FpsPlayer.get();
        EXPECT_NE(body, nullptr) << "the run has no player";
        return body ? body->localPosition() : Vector3{};
    }
    void GoOnFoot() { Do("key.tap E\nframes 3\n"); }

    TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
};

float Walked(const Vector3& from, const Vector3& to) {
    return std::hypot(to.x - from.x, to.z - from.z);
}

}  // namespace

TEST_F(DesktopControlsTest, DrivingKeysPressTheDrivingPanelOnlyInTheCab) {
    EXPECT_EQ(PlayContext::state(), PlayState::Driving);
    auto* throttle =
        w.world().FindByPath(std::string(kPanel) + "/Throttle")->GetComponent<Slider>();
    Do("key.down S\nseconds 2\nkey.up S\nframes 1\n");
    EXPECT_FLOAT_EQ(throttle->value(), 0.0f);
    Do("key.down W\nseconds 0.5\nkey.up W\nframes 1\n");
    EXPECT_NEAR(throttle->value(), 0.3f, 0.03f);
    EXPECT_GT(run().TrainSpeed, 0.0f);
    Do("axis RightTrigger 1\nseconds 0.5\naxis RightTrigger 0\nframes 1\n");
    EXPECT_NEAR(throttle->value(), 0.6f, 0.05f);

    int station = run().cameraNumber;
    bool light = w.world().FindByPath("Train/Engine/Body/HeadLight")->activeSelf();
    Do("key.tap C\nkey.tap F\nframes 3\n");
    EXPECT_NE(run().cameraNumber, station);
    EXPECT_NE(w.world().FindByPath("Train/Engine/Body/HeadLight")->activeSelf(), light);
    Do("key.tap R\nframes 3\n");
    EXPECT_FALSE(run().IsForward);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/BackwardButton"));
    Do("key.tap R\nframes 3\nkey.tap W\nframes 3\nkey.tap Space\nframes 3\n");
    EXPECT_TRUE(run().IsForward);
    EXPECT_FLOAT_EQ(throttle->value(), 0.0f);
    EXPECT_GT(run().EmergancyBreakValue, 0.0f);

    // Driving keys are inert on foot: the throttle and the camera stay as they are.
    GoOnFoot();
    EXPECT_EQ(PlayContext::state(), PlayState::OnFoot);
    station = run().cameraNumber;
    Do("key.down W\nkey.tap C\nkey.tap R\nseconds 1\nkey.up W\nframes 1\n");
    EXPECT_FLOAT_EQ(throttle->value(), 0.0f);
    EXPECT_EQ(run().cameraNumber, station);
    EXPECT_TRUE(run().IsForward);
}

TEST_F(DesktopControlsTest, OnFootKeysReachTheGameOnlyOnFoot) {
    Do("seconds 1\n");
    Vector3 before = Body();
    Do("key.down W\nkey.down Space\nkey.down LeftShift\nframes 2\n");
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    Do("seconds 2\nkey.up Space\nkey.up LeftShift\nkey.down L\nframes 3\nkey.up L\nframes 3\n");
    EXPECT_LT(Walked(before, Body()), 0.5f);
    // L (the movement course's way out) does not leave the run.
    EXPECT_EQ(SceneManager::current().activeScene().index, 3);
    // W held in the cab opened the throttle: close it and let the train stop, so the cab's door
    // stays by the player, who boards again below.
    Do("key.up W\nkey.down S\nseconds 2\nkey.up S\nkey.tap Space\nseconds 4\n");
    ASSERT_TRUE(run().trainManager);
    ASSERT_NEAR(run().trainManager->Speed, 0.0f, 0.05f);

    GoOnFoot();
    Do("key.down W\n");
    // The train's readouts make way for the on-foot pad, and come back in the cab.
    auto hud = [&](const char* path) {
        auto* group = w.world().FindByPath(path)->GetComponent<CanvasGroup>();
        return group ? group->alpha : 1.0f;
    };
    EXPECT_EQ(hud("Canvas/GameplayPanel/SpeedText"), 0.0f);
    // The gun zones offer the train's guns to the player on foot: their buttons stay.
    EXPECT_EQ(hud("Canvas/GameplayPanel/GunButtons"), 1.0f);
    // Paused on foot, they stay out of the way.
    Do("key.tap Escape\nframes 2\n");
    ASSERT_TRUE(w.world().FindByPath("Canvas/GamePauseDilog")->activeSelf());
    EXPECT_EQ(hud("Canvas/GameplayPanel/SpeedText"), 0.0f);
    Do("key.tap Escape\nframes 2\n");
    ASSERT_FALSE(w.world().FindByPath("Canvas/GamePauseDilog")->activeSelf());
    Do("key.down W\n");
    before = Body();
    Do("seconds 1.5\n");
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_GT(Walked(before, Body()), 1.0f);
    Do("key.up W\nframes 1\n");

    // E on foot presses the TRAIN button, which boards only by the cab's door: walked back
    // there, the driving panel is back.
    Do("key.down S\nseconds 1.5\nkey.up S\nframes 1\n");
    EXPECT_LT(Walked(before, Body()), 1.0f);
    Do("key.tap E\nframes 3\n");
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(PlayContext::state(), PlayState::Driving);
    EXPECT_EQ(hud("Canvas/GameplayPanel/SpeedText"), 1.0f);
}

TEST_F(DesktopControlsTest, EscapeAndFocusLossPauseInTheTrainAndOnFoot) {
    struct Case {
        const char* name;
        bool onFoot;
        const char* pause;
    };
    const Case cases[] = {
        {"Escape in the train", false, "key.tap Escape\nframes 3\n"},
        {"Start in the train", false, "key.tap JoystickButton6\nframes 3\n"},
        {"focus loss in the train", false, "focus.lost\nframes 3\n"},
        {"Escape on foot", true, "key.tap Escape\nframes 3\n"},
        {"focus loss on foot", true, "focus.lost\nframes 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onFoot && !Shown("Canvas/Pointer")) GoOnFoot();
        if (!c.onFoot && !Shown(kPanel)) Do("key.tap E\nframes 3\n");
        Do(c.pause);
        EXPECT_TRUE(Shown("Canvas/GamePauseDilog"));
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
        EXPECT_EQ(PlayContext::state(), PlayState::Paused);
        // Presses beside the dialog stop at its backdrop.
        EXPECT_TRUE(Shown("Canvas/DialogBackdrop"));
        Do("key.tap Escape\nframes 3\n");
        EXPECT_FALSE(Shown("Canvas/GamePauseDilog"));
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(Shown("Canvas/DialogBackdrop"));
    }
}

TEST_F(DesktopControlsTest, LeavingForTheMainMenuAsksFirst) {
    Do("key.tap Escape\nframes 2\nclick \"Canvas/GamePauseDilog/MainMenuButton\"\nframes 2\n");
    EXPECT_TRUE(Shown("Canvas/GamePauseDilog/LeaveQuestion"));
    EXPECT_EQ(SceneManager::current().activeScene().index, 3);
    // Escape answers "stay"; a second Escape resumes.
    Do("key.tap Escape\nframes 2\n");
    EXPECT_FALSE(Shown("Canvas/GamePauseDilog/LeaveQuestion"));
    EXPECT_TRUE(Shown("Canvas/GamePauseDilog"));
    Do("click \"Canvas/GamePauseDilog/MainMenuButton\"\nframes 2\n"
       "click \"Canvas/GamePauseDilog/LeaveQuestion/Leave\"\nseconds 1\n");
    EXPECT_EQ(SceneManager::current().activeScene().index, 1);
    EXPECT_EQ(PlayContext::state(), PlayState::Free);
}

TEST_F(DesktopControlsTest, TheCursorIsCapturedOnlyOnFootAndUnpaused) {
    using touch::CursorLockMode;
    // The on-foot controller asks for a captured cursor from the start of the run.
    EXPECT_EQ(touch::Cursor::lockState, CursorLockMode::Locked);
    EXPECT_EQ(PlayContext::EffectiveLock(), CursorLockMode::None);
    EXPECT_TRUE(PlayContext::EffectiveVisible());
    GoOnFoot();
    EXPECT_EQ(PlayContext::EffectiveLock(), CursorLockMode::Locked);
    EXPECT_FALSE(PlayContext::EffectiveVisible());
    Do("key.tap Escape\nframes 3\n");
    EXPECT_EQ(PlayContext::EffectiveLock(), CursorLockMode::None);
    EXPECT_TRUE(PlayContext::EffectiveVisible());
    Do("click \"Canvas/GamePauseDilog/MainMenuButton\"\nframes 1\n"
       "click \"Canvas/GamePauseDilog/LeaveQuestion/Leave\"\nseconds 1\n");
    EXPECT_EQ(PlayContext::EffectiveLock(), CursorLockMode::None);
    EXPECT_TRUE(PlayContext::EffectiveVisible());
}

TEST_F(DesktopControlsTest, ReturnClosesTheMissionBriefing) {
    Do("load 3\nframes 5\n");
    EXPECT_TRUE(Shown("Canvas/MissionDilog"));
    EXPECT_EQ(PlayContext::state(), PlayState::Paused);
    Do("key.tap Return\nframes 3\n");
    EXPECT_FALSE(Shown("Canvas/MissionDilog"));
    EXPECT_EQ(PlayContext::state(), PlayState::Driving);
}

TEST_F(DesktopControlsTest, F1ShowsTheControlsFromTheTable) {
    EXPECT_FALSE(Shown("Canvas/ControlsHelp"));
    Do("key.tap F1\nframes 2\n");
    EXPECT_TRUE(Shown("Canvas/ControlsHelp"));
    const std::string& help =
        w.world().FindByPath("Canvas/ControlsHelp/Text")->GetComponent<Text>()->text;
    for (const char* line :
         {"Throttle up:  W / Up / RT", "Emergency brake:  Space / A", "Horn:  H / LB",
          "Step out / board the train:  E / B", "Pause / resume:  Escape / Start"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;
    }
    // Escape closes the overlay before it pauses.
    Do("key.tap Escape\nframes 2\n");
    EXPECT_FALSE(Shown("Canvas/ControlsHelp"));
    EXPECT_FALSE(Shown("Canvas/GamePauseDilog"));
}

TEST_F(DesktopControlsTest, EscapeAndThePadsBChooseEachDialogsSafeWayBack) {
    // Never an answer that spends coins or starts an ad: the way back is the main menu (no
    // interstitial, unlike restart and next level), "later" or OK.
    struct Case {
        const char* name;
        const char* open;  // what brings the dialog up ("": it is shown as the run would)
        const char* dialog;
        const char* press;
        int scene;          // the scene afterwards
        const char* after;  // shown afterwards, in the run
    };
    const Case cases[] = {
        {"briefing", "load 3\nframes 5\n", "Canvas/MissionDilog", "key.tap Escape\n", 3, kPanel},
        {"rate us, pad", "", "Canvas/RateUsDilog", "key.tap JoystickButton1\n", 3,
         "Canvas/WinDialoug"},
        {"win", "call \"GamePlayManager\" GameManager.GameWin\nframes 2\n", "Canvas/WinDialoug",
         "key.tap Escape\n", 1, nullptr},
        {"train destroyed", "set \"Train/Engine/Body\" health.Health 0\nseconds 5\n",
         "Canvas/GameOverDilog", "key.tap Escape\n", 1, nullptr},
        {"collision, pad", "call \"GamePlayManager\" GameManager.GameOver\nframes 2\n",
         "Canvas/GameOverDilog", "key.tap JoystickButton1\n", 1, nullptr},
        {"out of ammunition", "", "Canvas/AmmoZeroPAnel", "key.tap Escape\n", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Do("prefs.int TotalCoins 700\nload 3\nframes 5\nclick \"Canvas/MissionDilog/OkButton\"\n"
           "frames 2\n");
        Do(c.open);
        if (!*c.open) {
            w.world().FindByPath(c.dialog)->SetActive(true);
            Do("frames 2\n");
        }
        ASSERT_TRUE(Shown(c.dialog));
        const int coins = PlayerPrefs::GetInt("TotalCoins");
        Do(std::string(c.press) + "seconds 1\n");
        EXPECT_EQ(SceneManager::current().activeScene().index, c.scene);
        if (c.scene != 3) continue;
        EXPECT_FALSE(Shown(c.dialog));
        EXPECT_TRUE(Shown(c.after));
        if (std::string(c.after) != "Canvas/WinDialoug") {  // the win pays as it always does
            EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), coins);
        }
    }
}

TEST_F(DesktopControlsTest, AtTheDoorEBoardsAndElsewhereItPicksUpTheWeapon) {
    auto* launcher = w.world().FindByPath("WeaponPickups/GrenadeLauncher");
    ASSERT_NE(launcher, nullptr);
    auto* pickUp = launcher->GetComponent<game::PickUpController>();
    ASSERT_NE(pickUp, nullptr);
    auto putLauncherByThePlayer = [&] {
        launcher->transform().SetPosition(run().FpsPlayer->position() + Vector3(1.0f, 0.0f, 0.0f));
        Do("frames 2\n");
    };

    // Both in reach: one press boards, and the weapon stays where it lies.
    GoOnFoot();
    ASSERT_TRUE(Shown("TrackEvents/Guide/DoorPrompt"));
    putLauncherByThePlayer();
    Do("key.tap E\nframes 3\n");
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(pickUp->equipped);

    // Away from the door the same key picks the weapon up and leaves the train alone.
    GoOnFoot();
    run().FpsPlayer->SetPosition(run().FpsPlayer->position() + Vector3(0.0f, 0.0f, 30.0f));
    Do("frames 2\n");
    ASSERT_FALSE(Shown("TrackEvents/Guide/DoorPrompt"));
    putLauncherByThePlayer();
    Do("key.tap E\nframes 3\n");
    EXPECT_TRUE(pickUp->equipped);
    EXPECT_TRUE(Shown("Canvas/Pointer"));
}

TEST_F(DesktopControlsTest, AtTheDoorThePickUpButtonPicksTheWeaponUpAndLeavesTheTrainAlone) {
    auto* launcher = w.world().FindByPath("WeaponPickups/GrenadeLauncher");
    ASSERT_NE(launcher, nullptr);
    auto* pickUp = launcher->GetComponent<game::PickUpController>();
    ASSERT_NE(pickUp, nullptr);
    GoOnFoot();
    ASSERT_TRUE(Shown("TrackEvents/Guide/DoorPrompt"));
    launcher->transform().SetPosition(run().FpsPlayer->position() + Vector3(1.0f, 0.0f, 0.0f));
    Do("frames 2\n");

    // A real press on the button, as a finger gives it: E stays the door's.
    Do("tap \"Canvas/Pointer/WeaponHud/PickUpButton\"\nframes 3\n");
    EXPECT_TRUE(pickUp->equipped);
    EXPECT_TRUE(Shown("Canvas/Pointer"));
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(DesktopControlsTest, ADialogsBackdropCoversTheStripsTheAdsReserve) {
    // The run with its ad service: the banner across the top, and the pause dialog's medium
    // rectangle in the bottom right corner, which reserves the strip above it on the right.
    Do("prefs.int Privacy 1\nprefs.int HSA 1\nads fill all\nads latency 0.2\nload 0\nseconds 3\n"
       "load 3\nframes 5\nclick \"Canvas/MissionDilog/OkButton\"\nframes 2\n"
       "key.tap Escape\nseconds 1\n");
    ASSERT_TRUE(Shown("Canvas/GamePauseDilog"));
    ASSERT_TRUE(Shown("AdCanvas/MRec"));
    ASSERT_GT(Screen::reserved().right, 0.0f);
    const Rect mrec = w.world().FindByPath("AdCanvas/MRec")->GetComponent<RectTransform>()->rect();
    auto* ui = w.world().system<UiSystem>();
    auto* backdrop = w.world().FindByPath("Canvas/DialogBackdrop")->GetComponent<Image>();
    // Presses in the strip above the rectangle stop at the backdrop instead of reaching the
    // world behind the dialog; the ads keep their own presses.
    for (Vector2 strip : {Vector2(mrec.center().x, mrec.yMax() + 20.0f),
                          Vector2(Screen::width() - 2.0f, Screen::height() * 0.5f)}) {
        EXPECT_EQ(ui->Raycast(strip).graphic, backdrop) << strip.x << ", " << strip.y;
    }
    EXPECT_NE(ui->Raycast(mrec.center()).graphic, backdrop);
    EXPECT_NE(ui->Raycast({640.0f, Screen::height() - 5.0f}).graphic, backdrop);  // the banner
}

TEST_F(DesktopControlsTest, OnFootThePauseDialogIsDrawnOverThePadAndTakesItsPresses) {
    GoOnFoot();
    Do("key.tap Escape\nframes 3\n");
    ASSERT_TRUE(Shown("Canvas/GamePauseDilog"));
    auto* ui = w.world().system<UiSystem>();
    const std::vector<UiDrawItem> drawn = ui->BuildDrawList();
    auto lastDrawnUnder = [&](const std::string& root) {
        int last = -1;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (World::PathOf(*drawn[i].object).rfind(root, 0) == 0) last = static_cast<int>(i);
        }
        return last;
    };
    int dialogFirst = -1;
    for (size_t i = 0; i < drawn.size() && dialogFirst < 0; ++i) {
        if (World::PathOf(*drawn[i].object).rfind("Canvas/GamePauseDilog", 0) == 0)
            dialogFirst = static_cast<int>(i);
    }
    ASSERT_GE(dialogFirst, 0);
    EXPECT_LT(lastDrawnUnder("Canvas/Pointer/OnFootControls"), dialogFirst);
    EXPECT_LT(lastDrawnUnder("Canvas/Pointer/WeaponHud"), dialogFirst);
    EXPECT_LT(lastDrawnUnder("Canvas/Pointer/FpsHud"), dialogFirst);
    // FIRE and R lie under the dialog: the dialog takes their presses.
    for (const char* under :
         {"Canvas/Pointer/FpsHud/FireButton", "Canvas/Pointer/FpsHud/ReloadButton"}) {
        const Vector2 middle =
            w.world().FindByPath(under)->GetComponent<RectTransform>()->rect().center();
        UiSystem::Hit hit = ui->Raycast(middle);
        ASSERT_TRUE(hit) << under;
        EXPECT_EQ(World::PathOf(hit.graphic->gameObject()).rfind("Canvas/GamePauseDilog", 0), 0u)
            << under << " got " << World::PathOf(hit.graphic->gameObject());
    }
}

TEST_F(DesktopControlsTest, TheHelpSaysWhichKeysCloseItAfterRemapping) {
    Do("key.tap F1\nframes 2\n");
    Text* hint = w.world().FindByPath("Canvas/ControlsHelp/Hint")->GetComponent<Text>();
    EXPECT_EQ(hint->text, "F1 / Back or Escape / Start closes this");
    Do("key.tap F1\nframes 2\n");

    ASSERT_EQ(touch::ControlActions::Remap(touch::ControlAction::Help, KeyCode::F2).kind,
              touch::RemapOutcome::Kind::Bound);
    ASSERT_EQ(touch::ControlActions::Remap(touch::ControlAction::Pause, KeyCode::P).kind,
              touch::RemapOutcome::Kind::Bound);
    Do("key.tap F2\nframes 2\n");
    ASSERT_TRUE(Shown("Canvas/ControlsHelp"));
    EXPECT_EQ(hint->text, "F2 / Back or P / Start closes this");
    Do("key.tap P\nframes 2\n");
    EXPECT_FALSE(Shown("Canvas/ControlsHelp"));
}

TEST(DesktopControls, AMissingControlIsReportedOnceAndNothingElseHappens) {
    SetLogEcho(false);
    TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
    GameObject* panel = w.Create("Panel");
    auto* controls = w.CreateWith<touch::DesktopControls>("Keys");
    controls->drivingPanel = panel;
    w.Frames(2);
    EXPECT_EQ(PlayContext::state(), PlayState::Driving);
    ASSERT_TRUE(runner.RunText("key.tap H\nframes 3\nkey.tap H\nframes 3\nkey.down W\nframes 3\n",
                               "keys.scenario"));
    int lines = 0;
    for (const std::string& text : w.LogTexts())
        lines += text == "DesktopControls on \"Keys\": hornButton is not set";
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(w.Logged("DesktopControls on \"Keys\": throttle is not set"));
    w.world().Destroy(&controls->gameObject());
    w.Frames(1);
    EXPECT_EQ(PlayContext::state(), PlayState::Free);
    SetLogEcho(true);
}
