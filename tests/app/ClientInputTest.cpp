// Window events reach the game's input and the on-screen controls the way a player's would.
#include <gtest/gtest.h>

#include "app/ironway/ClientDemoScene.h"
#include "app/ironway/ClientInput.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"
#include "kits/touch/Input.h"
#include "tests/support/TestWorld.h"

using touch::Input;
using touch::KeyCode;

namespace {

// Zero-initialising the event leaves fields such as the window id and click count at 0. The
// position is in window pixels with y growing downwards.
SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Only the scancode is filled in and the keysym's sym stays 0, so these tests hold for input read
// by physical key. A nonzero repeat is how SDL marks the extra key-downs of a key kept held.
SDL_Event Key(bool down, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class ClientInputTest : public ::testing::Test {
protected:
    // The resolution is set before the scene is built because the click positions in the tests are
    // pixel positions at 1280 x 720.
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        ASSERT_TRUE(client::BuildClientDemoScene(w.world()));
        w.Frames(1);
    }
    void TearDown() override {
        // Input is read through static calls, so a key still held here could reach the next test.
        // The frame lets the release take effect while the world still exists.
        input.ReleaseAll();
        w.Frames(1);
        engine::Screen::Reset();
    }
    testing_support::TestWorld w;
    client::ClientInput input;
};

TEST_F(ClientInputTest, KeysAreHeldUntilReleasedAndRepeatsAreNotNewPresses) {
    input.Handle(Key(true, SDL_SCANCODE_W), nullptr);
    w.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    input.Handle(Key(true, SDL_SCANCODE_W, true), nullptr);
    w.Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    input.Handle(Key(false, SDL_SCANCODE_W), nullptr);
    w.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

// The horn's middle in window coordinates is 1280 - 110 = 1170 across and 720 - 80 = 640 down.
TEST_F(ClientInputTest, TheMousePlaysTheOnScreenControls) {
    // The horn button (150 x 70, centred 110 px from the right, 80 px up) holds H while pressed;
    // window positions run from the top left.
    input.Handle(MouseButton(true, 1170, 640), nullptr);
    w.Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::H));
    input.Handle(MouseButton(false, 1170, 640), nullptr);
    w.Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::H));

    // A click on the headlight toggle switches it off.
    auto* toggle = w.world().FindByPath("Canvas/Headlight")->GetComponent<engine::Toggle>();
    ASSERT_TRUE(toggle->isOn());
    input.Handle(MouseButton(true, 1020, 560), nullptr);
    w.Frames(1);
    input.Handle(MouseButton(false, 1020, 560), nullptr);
    w.Frames(1);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(ClientInputTest, LosingFocusLetsGoOfEverything) {
    input.Handle(Key(true, SDL_SCANCODE_SPACE), nullptr);
    // Space is held by the keyboard and H by the pointer resting on the horn, so one release has
    // to clear both routes.
    input.Handle(MouseButton(true, 1170, 640), nullptr);
    w.Frames(1);
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    ASSERT_TRUE(Input::GetKey(KeyCode::H));
    input.ReleaseAll();
    w.Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::H));
}

}  // namespace
