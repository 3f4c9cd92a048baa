// The touch gesture components: button relays with their event-before-flag order, tap
// classification per frame and per physics step, and the camera rig follower.
#include <gtest/gtest.h>

#include "engine/ui/TextMesh.h"
#include "game/player/InputManager.h"
#include "game/player/MoveCamera.h"
#include "game/player/NewBehaviourScript.h"
#include "game/player/TapDetector.h"
#include "tests/game/player/PlayerTestRig.h"

using namespace engine;
using game::InputManager;
using player_tests::PlayerTestRig;
using touch::KeyCode;

// Each row names one button's two handlers, two events and flag through member pointers, so a
// single loop body checks all six relays. A listener that reads the flag while its event fires
// must still find the old value there.
TEST(InputManager, EveryEventFiresBeforeItsFlagChanges) {
    struct Pair {
        const char* name;
        void (InputManager::*down)();
        void (InputManager::*up)();
        UiEvent<> InputManager::*downEvent;
        UiEvent<> InputManager::*upEvent;
        bool InputManager::*flag;
    } pairs[] = {
        {"jump", &InputManager::JumpInputDown, &InputManager::JumpInputUp,
         &InputManager::onJumpInputDown, &InputManager::onJumpInputUp, &InputManager::jump},
        {"crouch", &InputManager::CrouchInputDown, &InputManager::CrouchInputUp,
         &InputManager::onCrouchInputDown, &InputManager::onCrouchInputUp, &InputManager::crouch},
        {"interact", &InputManager::InteractInputDown, &InputManager::InteracInputUp,
         &InputManager::onInteractInputDown, &InputManager::onInteractInputUp,
         &InputManager::interact},
        {"fire", &InputManager::FireInputDown, &InputManager::FireInputUp,
         &InputManager::onFireInputDown, &InputManager::onFireInputUp, &InputManager::fire},
        {"aim", &InputManager::ADSInputDown, &InputManager::ADSInputUp,
         &InputManager::onADSInputDown, &InputManager::onADSInputUp, &InputManager::aim},
        {"reload", &InputManager::ReloadInputDown, &InputManager::ReloadInputUp,
         &InputManager::onReloadInputDown, &InputManager::onReloadInputUp, &InputManager::reload},
    };
    testing_support::TestWorld w;
    for (const Pair& p : pairs) {
        // A new InputManager per row, so one button's events and flags cannot disturb the next
        // row's.
        auto* im = w.CreateWith<InputManager>(p.name);
        // Holds the flag's value as each listener saw it, in firing order.
        std::vector<bool> seen;
        (im->*p.downEvent).AddListener([&] { seen.push_back(im->*p.flag); });
        (im->*p.upEvent).AddListener([&] { seen.push_back(im->*p.flag); });
        (im->*p.down)();
        // Read right after the handler returns, with no frame run between: the flag changes inside
        // the call itself.
        EXPECT_TRUE(im->*p.flag) << p.name;
        (im->*p.up)();
        EXPECT_FALSE(im->*p.flag) << p.name;
        // The down event sees false and the up event sees true. Setting the flag first would give
        // {true, false}, and an event fired twice would make the list longer than two.
        EXPECT_EQ(seen, (std::vector<bool>{false, true})) << p.name;
    }
    // The inventory relay is checked only by counting its event; no flag is read for it.
    auto* im = w.CreateWith<InputManager>("inventory");
    int toggles = 0;
    im->toggleInventoryUI.AddListener([&] { ++toggles; });
    im->ToggleInventoryUI();
    EXPECT_EQ(toggles, 1);
}

TEST(TapDetector, TwoQuickPressesAreADoubleTapAndSlowOnesStaySingle) {
    PlayerTestRig rig(1.0 / 60.0);
    auto* label = rig.w.CreateWith<TextMesh>("Label");
    auto* taps = rig.w.CreateWith<game::TapDetector>("Taps");
    taps->resetTimer = 0.3f;
    taps->Text = label;

    // TapKey runs two frames, about 0.033 s, so the 0.3 s window is still open when the single tap
    // is read.
    rig.TapKey(KeyCode::Mouse0);
    EXPECT_TRUE(taps->SingleTap);
    EXPECT_EQ(label->text, "SingleTap");
    rig.w.Seconds(0.5);
    EXPECT_FALSE(taps->SingleTap) << "the window ran out";
    EXPECT_EQ(taps->tapTimes, 0);

    // Held past the window: reported as a hold only once the tap has expired.
    rig.KeyDown(KeyCode::Mouse0);
    // The key is down, but only 0.033 s have passed, so the press still counts as a possible tap.
    rig.w.Frames(2);
    EXPECT_FALSE(taps->IsHoldingDown);
    // Brings the hold to about 0.43 s, past the 0.3 s window.
    rig.w.Seconds(0.4);
    EXPECT_TRUE(taps->IsHoldingDown);
    EXPECT_EQ(label->text, "IsHoldingDown");
    rig.KeyUp(KeyCode::Mouse0);
    // Lets the window run out again, so the held press cannot count towards the double tap below.
    rig.w.Seconds(0.5);

    rig.TapKey(KeyCode::Mouse0);
    // The second press comes two frames after the first, well inside the window.
    rig.TapKey(KeyCode::Mouse0);
    EXPECT_TRUE(taps->DoubleTap);
    // Only about 0.067 s have gone by since the first press, so it is the double tap, not the
    // window running out, that returned the count to zero.
    EXPECT_EQ(taps->tapTimes, 0);
    EXPECT_EQ(label->text, "DoubleTap");
    rig.w.Seconds(1.0);
    EXPECT_EQ(label->text, "DoubleTap") << "nothing clears a double tap";
}

// This component is observed mainly through its log lines, so the test counts them by exact text.
TEST(NewBehaviourScript, LogsTapsDoubleTapsAndHolds) {
    PlayerTestRig rig(0.02);
    auto* taps = rig.w.CreateWith<game::NewBehaviourScript>("Taps");
    taps->resetTimer = 0.3f;
    rig.TapKey(KeyCode::Mouse0);
    rig.TapKey(KeyCode::Mouse0);
    auto lines = rig.w.LogTexts();
    // The second press logs its own "Tap" as well as the "DoubleTap", hence two and one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Tap"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DoubleTap"), 1);
    // Each press lasts one frame and the whole run 0.08 s, yet hold lines appear. Unlike
    // TapDetector, this component does not wait for the 0.3 s window before reporting a hold. Only
    // a lower bound is checked.
    EXPECT_GE(std::count(lines.begin(), lines.end(), "IsHoldingDown"), 2);
    EXPECT_EQ(taps->tapTimes, 0);
}

TEST(NewBehaviourScript, OnePressInAFrameOfTwoStepsCountsOnce) {
    // A 0.04 s frame holds two physics steps of 0.02 s, so a press that lasts one frame is there
    // for both of them.
    PlayerTestRig rig(0.04);
    rig.w.CreateWith<game::NewBehaviourScript>("Taps")->resetTimer = 0.3f;
    rig.TapKey(KeyCode::Mouse0);
    auto lines = rig.w.LogTexts();
    // Counting the press once in each step would give two "Tap" lines and a false "DoubleTap".
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Tap"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DoubleTap"), 0);
}

TEST(MoveCamera, FollowsTheHeadAnchorWithoutTurning) {
    testing_support::TestWorld w;
    GameObject* head = w.Create("Head");
    auto* rig = w.CreateWith<game::MoveCamera>("CameraHolder");
    rig->playerHead = &head->transform();
    // The holder's 40 degrees differ from the head's 90, so a copied rotation would show up in the
    // last check.
    rig->transform().SetEulerAngles({0, 40, 0});
    head->transform().SetPosition({3, 2, 1});
    head->transform().SetEulerAngles({0, 90, 0});
    w.Frames(1);
    // Exact equality after a single frame: the holder takes the anchor's position at once, with no
    // easing towards it.
    EXPECT_EQ(rig->transform().position(), Vector3(3, 2, 1));
    EXPECT_NEAR(rig->transform().eulerAngles().y, 40.0f, 1e-3);
}
