// The touch-control input layer: one answer per frame whatever the source.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "app/runner/Scenario.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/DesktopFeed.h"
#include "kits/touch/Input.h"
#include "kits/touch/InputSystem.h"
#include "kits/touch/OnScreenButton.h"
#include "kits/touch/OnScreenJoystick.h"
#include "kits/touch/PointerPosition.h"
#include "tests/support/TestWorld.h"

using namespace touch;
using engine::Vector2;

namespace {

// An on-screen control pad: a stick at the bottom left and a jump button at the bottom right.
const char* kPad =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Stick", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "sizeDelta": [200, 200]}},
    {"type": "Image"}, {"type": "OnScreenJoystick", "fields": {"knob": "Canvas/Stick/Knob"}}],
   "children": [{"name": "Knob", "components": [
     {"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}},
     {"type": "Image", "fields": {"raycastTarget": false}}]}]},
  {"name": "Jump", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                          "sizeDelta": [100, 100]}},
    {"type": "Image"}, {"type": "OnScreenButton", "fields": {"key": "Space", "button": "Crouch"}}]}
]}]})";

class InputTest : public ::testing::Test {
protected:
    InputTest() { engine::Screen::Reset(); }
    void LoadPad() {
        engine::SceneLoader loader(w.world());
        auto roots = loader.LoadSceneText(kPad, "pad");
        ASSERT_TRUE(roots) << roots.error();
        w.world().ActivateLoaded(roots.value());
    }
    void Script(const std::string& text) {
        auto done = runner.RunText(text, "input.scenario");
        ASSERT_TRUE(done) << done.error();
    }
    struct Reading {
        bool held, down, up;
        bool operator==(const Reading&) const = default;
    };
    static Reading Key(KeyCode k) {
        return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
    }

    testing_support::TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
};

}  // namespace

TEST_F(InputTest, AKeyPressedInOneFrameIsPressedThisFrameOnlyInThatFrame) {
    // Each source presses and lets go of the key between frames, as the client and scripts do.
    struct Source {
        const char* name;
        std::function<void()> press, release;
    };
    OnScreenButton* onScreen = nullptr;
    const Source sources[] = {
        {"desktop", [] { DesktopFeed::KeyDown(KeyCode::E); },
         [] { DesktopFeed::KeyUp(KeyCode::E); }},
        {"scenario", [&] { Script("key.down E\n"); }, [&] { Script("key.up E\n"); }},
        {"on-screen", [&] { onScreen->Press(); }, [&] { onScreen->Release(); }},
    };
    onScreen = w.CreateWith<OnScreenButton>("E");
    onScreen->key = KeyCode::E;
    for (const Source& s : sources) {
        s.press();
        w.Frames(1);
        EXPECT_EQ(Key(KeyCode::E), (Reading{true, true, false})) << s.name;
        w.Frames(1);
        EXPECT_EQ(Key(KeyCode::E), (Reading{true, false, false})) << s.name;
        s.release();
        w.Frames(1);
        EXPECT_EQ(Key(KeyCode::E), (Reading{false, false, true})) << s.name;
        w.Frames(1);
        EXPECT_EQ(Key(KeyCode::E), (Reading{false, false, false})) << s.name;
    }
    // A tap between two frames is still seen: down in the next frame, up in the one after.
    Script("key.tap Y\n");
    w.Frames(1);
    EXPECT_EQ(Key(KeyCode::Y), (Reading{true, true, false}));
    w.Frames(1);
    EXPECT_EQ(Key(KeyCode::Y), (Reading{false, false, true}));
    // Two sources holding one key: it goes up only when both have let go.
    DesktopFeed::KeyDown(KeyCode::W);
    Script("key.down W\n");
    w.Frames(1);
    DesktopFeed::KeyUp(KeyCode::W);
    w.Frames(1);
    EXPECT_EQ(Key(KeyCode::W), (Reading{true, false, false}));
    Script("key.up W\n");
    w.Frames(1);
    EXPECT_EQ(Key(KeyCode::W), (Reading{false, false, true}));
    // The window losing focus lets go of what the desktop holds, not of what scripts hold.
    DesktopFeed::KeyDown(KeyCode::LeftShift);
    Script("key.down C\n");
    w.Frames(1);
    DesktopFeed::FocusLost();
    w.Frames(1);
    EXPECT_EQ(Key(KeyCode::LeftShift), (Reading{false, false, true}));
    EXPECT_EQ(Key(KeyCode::C), (Reading{true, false, false}));
}

TEST_F(InputTest, NamedButtonsAndAxesAnswerAlikeFromKeysScriptsAndSticks) {
    DesktopFeed::KeyDown(KeyCode::Space);
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Script("button.down Jump\n");  // already held by the key: not pressed again
    w.Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    DesktopFeed::KeyUp(KeyCode::Space);
    Script("button.up Jump\n");
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    DesktopFeed::KeyDown(KeyCode::D);
    w.Frames(1);
    EXPECT_LE(std::fabs(Input::GetAxisRaw("Horizontal")), 1.0f);     // and so not NaN
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);  // keys ease in
    w.Frames(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    DesktopFeed::KeyUp(KeyCode::D);
    Script("axis Vertical -0.5\n");
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);

    DesktopFeed::MouseMotion(100, 100, 30, -20);  // window y down: moved up 20 pixels
    Script("mouse.move 700 400\n");
    w.Frames(1);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f + 60.0f, 1e-4f);
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(700, 400, 0));
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    auto unknown = runner.RunText("axis Sideways 1\n", "input.scenario");
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(runner.RunText("key.down Wobble\n", "input.scenario"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_TRUE(w.Logged("input: no axis \"Sideways\""));
}

TEST_F(InputTest, TheOnScreenStickDrivesTheAxesAndTheButtonItsKey) {
    LoadPad();
    // The stick covers 0..200 in both directions; its centre is (100, 100), radius 100.
    Script("touch.down 7 100 100\ntouch.move 7 250 100\n");
    w.Frames(1);
    EXPECT_LE(std::fabs(Input::GetAxisRaw("Horizontal")), 1.0f);  // and so not NaN
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);          // sticks do not ease
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // moving does not turn the view
    EXPECT_EQ(w.world()
                  .FindByPath("Canvas/Stick/Knob")
                  ->GetComponent<engine::RectTransform>()
                  ->anchoredPosition,
              Vector2(100, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // A second finger on the jump button while the first stays on the stick.
    Script("touch.down 8 1230 50\ntouch.move 7 100 150\n");
    w.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Crouch"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Script("touch.up 7 100 150\n");
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Hiding a held button lets go of its key.
    w.world().FindByPath("Canvas/Jump")->SetActive(false);
    w.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 1);

    // Scripts press on-screen controls by path.
    w.world().FindByPath("Canvas/Jump")->SetActive(true);
    Script("press \"Canvas/Jump\"\n");
    w.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Script("release \"Canvas/Jump\"\n");
    w.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    // The mouse works the stick as a finger does.
    Script("mouse.move 100 100\nmouse.down 0\nmouse.move 100 0\n");
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    Script("mouse.up 0\n");
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, ALookPadTurnsLikeAMouseForTheFramesItMoves) {
    engine::SceneLoader loader(w.world());
    auto roots =
        loader.LoadSceneText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Look", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image"},
        {"type": "OnScreenJoystick", "fields": {"lookPad": true, "horizontalAxis": "Mouse X",
                                                "verticalAxis": "Mouse Y"}}]}]}]})",
                             "look");
    ASSERT_TRUE(roots) << roots.error();
    w.world().ActivateLoaded(roots.value());
    Script("touch.down 1 900 300\ntouch.move 1 920 290\n");
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    w.Frames(1);  // the finger rests: no turning
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // Out of range: an ended touch and an error line, never a read past the list.
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Ended);
    EXPECT_TRUE(w.Logged("input: no touch 5 (touchCount is 1)"));
}

TEST_F(InputTest, NamesFirstUsedLateAnswerAndComeBackToRest) {
    w.Frames(3);
    InputSystem* input = InputSystem::current();
    ASSERT_NE(input, nullptr);
    // A button and an axis no one used before, fed by a control after the first frames.
    int control = 0;
    input->HoldButton("Brake");
    input->SetControlAxis(&control, "Steer", 0.7f);
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Brake"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), 0.7f);
    input->ReleaseButton("Brake");
    input->SetControlAxis(&control, "Steer", 0.0f);
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), 0.0f);
    w.Frames(1);
    EXPECT_FALSE(Input::GetButton("Brake"));

    // Any key: down in the frame a key goes down, held until the last key is up.
    EXPECT_FALSE(Input::anyKey());
    DesktopFeed::KeyDown(KeyCode::Q);
    w.Frames(1);
    EXPECT_TRUE(Input::anyKeyDown());
    DesktopFeed::KeyDown(KeyCode::R);
    DesktopFeed::KeyUp(KeyCode::Q);
    w.Frames(1);
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());  // R went down
    DesktopFeed::KeyUp(KeyCode::R);
    w.Frames(2);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Key(KeyCode::Q), (Reading{false, false, false}));
}

TEST_F(InputTest,
       PointerPositionsOffTheScreenOrNotFiniteAreRefusedFromScriptsAndClampedFromTheDevice) {
    // Each line alone is refused with a message naming the value, and moves nothing.
    struct Case {
        const char* line;
        const char* says;
    };
    const Case refused[] = {
        {"mouse.move nan 10", "not a finite number"},
        {"mouse.move 10 inf", "not a finite number"},
        {"mouse.move 1e30 10", "off the screen (0..1280 x 0..720)"},
        {"mouse.move -1 10", "off the screen"},
        {"touch.down 0 -inf 5", "not a finite number"},
        {"touch.move 0 5 3e9", "off the screen"},
        {"touch.down nan 5 5", "finger \"nan\" is not a whole number 0..255"},
        {"touch.up 4294967296 5 5", "not a whole number"},
        {"touch.down 1.5 5 5", "not a whole number"},
        {"mouse.down nan", "expected a mouse button number 0..6"},
        {"mouse.down 1e20", "expected a mouse button number 0..6"},
        {"axis Vertical inf", "not a finite number"},
    };
    Script("mouse.move 640 360\n");
    w.Frames(1);
    for (const Case& c : refused) {
        auto done = runner.RunText(std::string(c.line) + "\n", "input.scenario");
        ASSERT_FALSE(done) << c.line;
        EXPECT_NE(done.error().find(c.says), std::string::npos) << c.line << ": " << done.error();
        w.Frames(1);
        EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{640.0f, 360.0f})) << c.line;
        EXPECT_EQ(Input::touchCount(), 0) << c.line;
    }
    // The screen's edges are on it.
    Script("mouse.move 1280 0\n");
    w.Frames(1);
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{1280.0f, 0.0f}));

    // The window system's values are bounded (window y runs down), non-finite positions are
    // dropped, a finger lifted nowhere is let go without staying held.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    DesktopFeed::MouseMotion(5000.0f, -3e38f, inf, nan);
    w.Frames(1);
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{5000.0f, PointerPosition::kMaxMotion}));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    DesktopFeed::MouseMotion(nan, 10.0f, 1.0f, 1.0f);
    DesktopFeed::MouseWheel(nan);
    DesktopFeed::Gamepad(GamepadAxis::LeftX, inf);
    w.Frames(1);
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{5000.0f, PointerPosition::kMaxMotion}));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.0f);
    EXPECT_LE(std::fabs(Input::GetAxisRaw("Horizontal")), 1.0f);  // and so not NaN
    DesktopFeed::TouchDown(77, -1e30f, 100.0f);
    w.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{-PointerPosition::kMaxMotion, 620.0f}));
    DesktopFeed::TouchMove(77, nan, nan);
    DesktopFeed::TouchUp(77, inf, 0.0f);
    w.Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, APressOnTheScreensWidgetsIsNotAlsoTheGamesFire) {
    LoadPad();
    // On the stick, even let go within the frame: the widgets take it, the game's fire does
    // not see it (the click on ON FOOT must not fire the gun the player holds a moment later).
    Script("mouse.move 100 100\nmouse.down 0\nmouse.up 0\n");
    w.Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    Script("mouse.down 0\n");
    w.Frames(2);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    Script("mouse.up 0\n");
    w.Frames(1);
    // Beside the widgets the same press fires.
    Script("mouse.move 640 400\nmouse.down 0\n");
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Script("mouse.up 0\n");
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    // With the cursor captured the window's pointer is hidden wherever it was let go, over
    // the stick here: its press is the game's fire.
    Cursor::lockState = CursorLockMode::Locked;
    DesktopFeed::MouseMotion(100.0f, engine::Screen::height() - 100.0f, 0.0f, 0.0f);
    DesktopFeed::MouseButton(0, true);
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    DesktopFeed::MouseButton(0, false);
    w.Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    Cursor::lockState = CursorLockMode::None;
}
