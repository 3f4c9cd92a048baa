// The key list of the main menu's settings: a remap played as a player does it reaches the
// run at once and is stored; refusals and cancels are said on screen and change nothing;
// defaults come back; stored choices come back after a restart, bad ones read as defaults.
#include <gtest/gtest.h>

#include "app/runner/Scenario.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/ControlBindings.h"
#include "game/player/playerMovement.h"
#include "kits/touch/ControlActions.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;
using touch::ControlAction;
using touch::ControlActions;
using touch::KeyCode;

namespace {

// Leaves the key list open on top of the settings panel, so a test that plays it can go straight
// to paths under kPanel. Each click is followed by a frame before the next line depends on what
// that click opened.
const char* kOpenKeys = R"(
load "1- MainMenuLive"
frames 2
click "Canvas/Settings"
frames 1
click "Canvas/SettingPanel/AudioAndControls/Keys"
frames 1
)";
const std::string kPanel = "Canvas/KeyBindings/";

// Drives the real menu scene through scripts and reads the result back from three places: the
// labels on screen, the ControlActions table and the stored preferences. The table and the store
// are reached through static calls, so they outlive a test unless the fixture puts them back.
class KeyRemapTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the world and runner already exist when the
    // store opens. No scene is loaded yet, which is why a test can still put values into the store
    // before its first load.
    KeyRemapTest() {
        PlayerPrefs::OpenInMemory();
        ControlActions::ResetToDefaults();
    }
    // Runs before the world is destroyed. Without the second reset, a remap made here would still
    // be in force for the next test in the same process.
    ~KeyRemapTest() override {
        PlayerPrefs::Close();
        ControlActions::ResetToDefaults();
    }
    // A failed ASSERT only returns from this helper; the calling test carries on with its next
    // line.
    void Play(const std::string& script) {
        auto done = runner.RunText(script, "keys.scenario");
        ASSERT_TRUE(done) << done.error();
    }
    // A missing object is recorded as a failure, while an object without a Text component just
    // reads as an empty string. Neither case dereferences null, so the test can go on to its other
    // checks.
    std::string Text(const std::string& path) {
        engine::GameObject* object = w.world().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    // An object that does not exist reads as not shown, the same as a hidden one; an inactive
    // parent hides its children too.
    bool Shown(const std::string& path) {
        engine::GameObject* object = w.world().FindByPath(path);
        return object && object->activeInHierarchy();
    }
    std::vector<KeyCode> JumpKeys() { return ControlActions::Of(ControlAction::Jump).keys; }

    // Must be declared before the runner, which is initialised from this world and is destroyed
    // first.
    testing_support::TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
};

}  // namespace

TEST_F(KeyRemapTest, JumpRemappedInTheMenuJumpsOnTheNewKeyOnTheCourse) {
    auto done = runner.RunFile(IRONWAY_SOURCE_DIR "/content/scenarios/remap_jump.scenario");
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(PlayerPrefs::GetString("Options.Keys.Jump"), "J");
    auto* player = w.world().FindByPath("PlayerObj")->GetComponent<game::playerMovement>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->grounded);
    // The same height of 1.5 serves both halves of the test: above it after J, below it after
    // Space.
    EXPECT_GT(player->transform().position().y, 1.5f) << "J jumped";

    // Two seconds let the J jump end before Space is tried. Space is then held for 3 frames and
    // checked 6 frames after release, which at 60 frames a second is 0.15 s after the press.
    Play("seconds 2\nkey.down Space\nframes 3\nkey.up Space\nframes 6\n");
    EXPECT_TRUE(player->grounded) << "Space no longer jumps";
    EXPECT_LT(player->transform().position().y, 1.5f);
}

TEST_F(KeyRemapTest, TheListShowsWhatCameOfEachPressAndRefusesToLeaveAnActionKeyless) {
    Play(kOpenKeys);
    EXPECT_EQ(Text(kPanel + "OnFootColumn/Jump/Label"), "Jump");
    EXPECT_EQ(Text(kPanel + "OnFootColumn/Jump/Keys"), "Space");
    EXPECT_EQ(Text(kPanel + "OnFootColumn/Jump/Pad"), "A");
    // Brake and Jump both hold Space by default, so sharing a key between the on-foot and driving
    // columns is no conflict. Taking a key from Fire, below, happens within one column.
    EXPECT_EQ(Text(kPanel + "DrivingColumn/Brake/Keys"), "Space");

    // The steps run in order on the same bindings. The first three must leave Jump on Space. Left
    // Shift is refused because Crouch would be left with nothing, whereas Left Ctrl can be taken
    // because Fire still has the left mouse button.
    struct Step {
        const char* press;
        const char* message;
        std::vector<KeyCode> jumpKeys;
    } steps[] = {
        {"LeftShift",
         "Not changed: Left Shift is the only key for Crouch, slide. Give Crouch, slide another "
         "key first.",
         {KeyCode::Space}},
        {"F12",
         "F12 is kept for the window (F3 figures, F11 fullscreen, F12 screenshot): pick another "
         "key.",
         {KeyCode::Space}},
        {"Escape", "Jump keeps Space / A.", {KeyCode::Space}},
        {"LeftControl",
         "Jump: Left Ctrl, taken from Fire (which keeps Left mouse)",
         {KeyCode::LeftControl}},
    };
    for (const Step& s : steps) {
        // Clicking the row raises the cover that waits for a key; the tap that follows is its
        // answer, and the cover must be gone afterwards whether the key was accepted or not.
        Play("click \"" + kPanel + "OnFootColumn/Jump\"\nframes 1\n");
        EXPECT_TRUE(Shown(kPanel + "Cover")) << s.press;
        EXPECT_NE(Text(kPanel + "Cover/Prompt").find("Jump"), std::string::npos);
        Play(std::string("key.tap ") + s.press + "\nframes 2\n");
        EXPECT_FALSE(Shown(kPanel + "Cover")) << s.press;
        EXPECT_EQ(Text(kPanel + "Message"), s.message) << s.press;
        EXPECT_EQ(JumpKeys(), s.jumpKeys) << s.press;
    }
    EXPECT_EQ(Text(kPanel + "OnFootColumn/Jump/Keys"), "Left Ctrl");
    EXPECT_EQ(Text(kPanel + "OnFootColumn/Fire/Keys"), "Left mouse");
    // The action that lost a key is stored as well as the one that gained it.
    EXPECT_EQ(PlayerPrefs::GetString("Options.Keys.Fire"), "Mouse0");
    EXPECT_FALSE(PlayerPrefs::HasKey("Options.Keys.Crouch")) << "refusals store nothing";

    // Reset removes the stored entries instead of writing the defaults into them, and Fire gets
    // back the key that Jump had taken.
    Play("click \"" + kPanel + "Reset\"\nframes 1\n");
    EXPECT_EQ(JumpKeys(), std::vector<KeyCode>{KeyCode::Space});
    EXPECT_EQ(Text(kPanel + "OnFootColumn/Fire/Keys"), "Left mouse / Left Ctrl");
    EXPECT_FALSE(PlayerPrefs::HasKey("Options.Keys.Jump"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Options.Keys.Fire"));
}

TEST_F(KeyRemapTest, StoredChoicesComeBackAfterARestartAndBadOnesReadAsDefaults) {
    // The two Jump values are good ones. Among the bad ones, Crouch names a key that does not
    // exist and Horn is given a keyboard key where a gamepad button belongs.
    PlayerPrefs::SetString("Options.Keys.Jump", "J");
    PlayerPrefs::SetString("Options.Buttons.Jump", "JoystickButton3");
    PlayerPrefs::SetString("Options.Keys.Crouch", "Spacebar");
    PlayerPrefs::SetString("Options.Keys.Fire", "");
    PlayerPrefs::SetString("Options.Buttons.Horn", "W");
    // A fresh process starts from the defaults; the first scene puts the stored ones back.
    Play("load \"1- MainMenuLive\"\nframes 1\n");
    EXPECT_EQ(JumpKeys(), std::vector<KeyCode>{KeyCode::J});
    EXPECT_EQ(ControlActions::Of(ControlAction::Jump).buttons,
              std::vector<KeyCode>{KeyCode::JoystickButton3});
    EXPECT_EQ(ControlActions::Of(ControlAction::Crouch).keys,
              std::vector<KeyCode>{KeyCode::LeftShift});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // the one-element lists do without them.
    EXPECT_EQ(ControlActions::Of(ControlAction::Fire).keys,
              (std::vector<KeyCode>{KeyCode::Mouse0, KeyCode::LeftControl}));
    EXPECT_EQ(ControlActions::Of(ControlAction::Horn).buttons,
              std::vector<KeyCode>{KeyCode::JoystickButton9});
    // Each warning names the option, the value it held, the reason for the refusal and the default
    // used instead.
    EXPECT_TRUE(
        w.Logged("option \"Options.Keys.Crouch\" holds \"Spacebar\", and \"Spacebar\" is "
                 "no key; using \"LeftShift\""));
    EXPECT_TRUE(
        w.Logged("option \"Options.Keys.Fire\" holds \"\", which leaves the action "
                 "without a key; using \"Mouse0,LeftControl\""));
    EXPECT_TRUE(
        w.Logged("option \"Options.Buttons.Horn\" holds \"W\", and \"W\" is not a "
                 "gamepad button; using \"JoystickButton9\""));
}
