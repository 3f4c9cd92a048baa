// The control table's remapping rules, and the input layer answering on the keys the player
// chose while the on-screen controls keep working the actions they were laid out for.
#include <gtest/gtest.h>

#include "app/runner/Scenario.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "kits/touch/ControlActions.h"
#include "kits/touch/Input.h"
#include "kits/touch/PlayContext.h"
#include "tests/support/TestWorld.h"

using namespace touch;
using Kind = RemapOutcome::Kind;

namespace {

class ControlActionsTest : public ::testing::Test {
protected:
    ControlActionsTest() { ControlActions::ResetToDefaults(); }
    ~ControlActionsTest() override {
        ControlActions::ResetToDefaults();
        PlayContext::Reset();
    }
};

}  // namespace

TEST_F(ControlActionsTest, ARemapBindsMovesOrRefusesByTheModesThatShareAKey) {
    using A = ControlAction;
    using K = KeyCode;
    struct Case {
        A action;
        K key;
        Kind kind;
        A other;                       // the action named in the outcome
        std::vector<K> keys, buttons;  // the action's afterwards
    } cases[] = {
        {A::Jump, K::J, Kind::Bound, A::Count, {K::J}, {K::JoystickButton0}},
        {A::Jump, K::Space, Kind::AlreadyBound, A::Count, {K::Space}, {K::JoystickButton0}},
        // Driving and walking never happen at once: the horn's H can jump too.
        {A::Jump, K::H, Kind::Bound, A::Count, {K::H}, {K::JoystickButton0}},
        // Fire keeps the left mouse button when it gives up Left Ctrl.
        {A::Jump, K::LeftControl, Kind::Moved, A::Fire, {K::LeftControl}, {K::JoystickButton0}},
        // Crouch has no other key: refused, nothing changes.
        {A::Jump, K::LeftShift, Kind::OnlyKeyOfOther, A::Crouch, {K::Space}, {K::JoystickButton0}},
        // Pausing works while driving, so it cannot take the horn's only key.
        {A::Pause, K::H, Kind::OnlyKeyOfOther, A::Horn, {K::Escape}, {K::JoystickButton6}},
        {A::StepOutOrIn,
         K::JoystickButton0,
         Kind::OnlyKeyOfOther,
         A::Brake,
         {K::E},
         {K::JoystickButton1}},
        // A gamepad button replaces the buttons and leaves the keys.
        {A::Jump, K::JoystickButton3, Kind::Bound, A::Count, {K::Space}, {K::JoystickButton3}},
        {A::ThrottleUp,
         K::JoystickButton5,
         Kind::Bound,
         A::Count,
         {K::W, K::UpArrow},
         {K::JoystickButton5}},
        {A::Jump, K::F12, Kind::Reserved, A::Count, {K::Space}, {K::JoystickButton0}},
        {A::Jump, K::Alpha3, Kind::Reserved, A::Count, {K::Space}, {K::JoystickButton0}},
        {A::Direction, K::Alpha3, Kind::Bound, A::Count, {K::Alpha3}, {K::JoystickButton2}},
        {A::LeaveCourse, K::Alpha1, Kind::Bound, A::Count, {K::Alpha1}, {}},
        {A::Look, K::J, Kind::NotRemappable, A::Count, {}, {}},
    };
    for (const Case& c : cases) {
        ControlActions::ResetToDefaults();
        const std::string what =
            std::string(ControlActions::Of(c.action).id) + " <- " + KeyCodeName(c.key);
        RemapOutcome outcome = ControlActions::Remap(c.action, c.key);
        EXPECT_EQ(outcome.kind, c.kind) << what;
        if (c.other != A::Count) {
            EXPECT_EQ(outcome.other, c.other) << what;
        }
        EXPECT_EQ(ControlActions::Of(c.action).keys, c.keys) << what;
        EXPECT_EQ(ControlActions::Of(c.action).buttons, c.buttons) << what;
    }
    ControlActions::ResetToDefaults();
    EXPECT_EQ(ControlActions::Remap(A::Jump, K::LeftControl).kind, Kind::Moved);
    EXPECT_EQ(ControlActions::Of(A::Fire).keys, std::vector<K>{K::Mouse0});
    // Fire's last key is its own now.
    EXPECT_EQ(ControlActions::Remap(A::Crouch, K::Mouse0).kind, Kind::OnlyKeyOfOther);
    ControlActions::ResetToDefaults();
    EXPECT_EQ(ControlActions::Of(A::Fire).keys, (std::vector<K>{K::Mouse0, K::LeftControl}));
    EXPECT_EQ(ControlActions::KeyText(ControlActions::Of(A::ThrottleUp)), "W / Up / RT");
}

TEST_F(ControlActionsTest, InputAnswersOnTheChosenKeysAndTheOnScreenControlsStillWork) {
    // A jump button on screen, laid out for the default key (Space).
    const char* pad = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Jump", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                             "pivot": [1, 0], "sizeDelta": [100, 100]}},
        {"type": "Image"}, {"type": "OnScreenButton", "fields": {"key": "Space"}}]}]}]})";
    engine::Screen::Reset();
    testing_support::TestWorld w;
    engine::SceneLoader loader(w.world());
    auto roots = loader.LoadSceneText(pad, "pad");
    ASSERT_TRUE(roots) << roots.error();
    w.world().ActivateLoaded(roots.value());
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
    auto play = [&](const std::string& text) {
        auto done = runner.RunText(text, "remap.scenario");
        ASSERT_TRUE(done) << done.error();
    };

    // After the first frame: the game's options put the stored keys in at its start.
    play("frames 1\n");
    ControlActions::Remap(ControlAction::Jump, KeyCode::J);
    ControlActions::Remap(ControlAction::MoveForward, KeyCode::I);
    play("key.down J\nkey.down I\nframes 1\n");
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetAction(ControlAction::Jump));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    play("key.up J\nkey.up I\nkey.down Space\nkey.down W\nframes 2\n");
    EXPECT_FALSE(Input::GetButton("Jump")) << "Space no longer jumps";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "W no longer walks";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "the key itself still reads as held";
    play("key.up Space\nkey.up W\ntouch.down 1 1230 50\nframes 1\n");
    EXPECT_TRUE(Input::GetButton("Jump")) << "the on-screen button still jumps";
    play("touch.up 1 1230 50\nframes 2\n");
    EXPECT_FALSE(Input::GetButton("Jump"));

    // On-foot actions reach the game only on foot.
    PlayContext::Set(PlayState::Driving);
    play("key.down J\nframes 1\n");
    EXPECT_FALSE(Input::GetAction(ControlAction::Jump));
    PlayContext::Set(PlayState::OnFoot);
    EXPECT_TRUE(Input::GetAction(ControlAction::Jump));
}

TEST_F(ControlActionsTest, OnFootTheReloadAndWeaponKeysReachTheGameThoughTheCourseBindsR) {
    using K = KeyCode;
    // R resets the course's record, yet on foot it is the guns' reload.
    ASSERT_TRUE(ControlActions::IsKeyOf(ControlMode::Course, K::R));
    PlayContext::Set(PlayState::OnFoot);
    EXPECT_TRUE(PlayContext::KeyReachesGame(K::R));
    EXPECT_TRUE(PlayContext::KeyReachesGame(K::Alpha3));
    // The course's other key still stays out of a run on foot, and R out of the cab.
    EXPECT_FALSE(PlayContext::KeyReachesGame(K::L));
    PlayContext::Set(PlayState::Driving);
    EXPECT_FALSE(PlayContext::KeyReachesGame(K::R));
}
