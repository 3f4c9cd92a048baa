// The settings panel: Tab opens and closes it, the gun and the view follow at once, the flag
// 0.1 s later.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/player/playerMovement.h"
#include "game/weapons/GunSettings.h"
#include "game/weapons/ProjectileGun.h"
#include "kits/touch/Cursor.h"
#include "tests/game/weapons/ProjectileTestRig.h"

using namespace engine;
using game::GunSettings;
using game::ProjectileGun;
using weapon_tests::ProjectileTestRig;

namespace {

// Sets up a closed panel beside a gun and a player movement, with the cursor locked and hidden as
// in play. The tests press Tab and tell two kinds of change apart: canvas, cursor, look lock and
// shooting switch at once, while the active flag flips 0.1 s later. That flag decides whether the
// next Tab opens or closes, so the time between presses matters.
struct PanelRange : ProjectileTestRig {
    PanelRange() {
        movement = w.Create("PlayerObj")->AddComponent<game::playerMovement>();
        gun = w.Create("Gun")->AddComponent<ProjectileGun>();
        GameObject* panel = w.Create("GunSettingsPanel");
        canvas = panel->AddComponent<Canvas>();
        canvas->SetEnabled(false);
        settings = panel->AddComponent<GunSettings>();
        settings->fpsMovement = movement;
        settings->gun = gun;
        w.Frames(1);
        // The cursor state is static and may be left over from another test, so it is put in the
        // state that closing the panel has to restore.
        touch::Cursor::lockState = touch::CursorLockMode::Locked;
        touch::Cursor::visible = false;
    }
    game::playerMovement* movement = nullptr;
    ProjectileGun* gun = nullptr;
    Canvas* canvas = nullptr;
    GunSettings* settings = nullptr;
};

}  // namespace

TEST(GunSettings, TabOpensThePanelAndTabAgainClosesIt) {
    PanelRange range;
    // The fixture never assigns this field; the component found the canvas on its own object.
    EXPECT_EQ(range.settings->canvas.get(), range.canvas) << "its own canvas";
    range.KeyDown(touch::KeyCode::Tab);
    range.w.Frames(1);
    EXPECT_TRUE(range.canvas->enabled());
    EXPECT_TRUE(touch::Cursor::visible);
    EXPECT_EQ(touch::Cursor::lockState, touch::CursorLockMode::None);
    EXPECT_TRUE(range.movement->lockLook);
    EXPECT_FALSE(range.gun->shootingEnabled);
    EXPECT_FALSE(range.settings->active) << "the flag follows 0.1 s later";
    range.KeyUp(touch::KeyCode::Tab);
    // Just past the 0.1 s delay. The flag has to be true before the next Tab, or that press would
    // open the panel again.
    range.w.Seconds(0.12);
    EXPECT_TRUE(range.settings->active);

    range.TapKey(touch::KeyCode::Tab);
    EXPECT_FALSE(range.canvas->enabled());
    EXPECT_FALSE(touch::Cursor::visible);
    EXPECT_EQ(touch::Cursor::lockState, touch::CursorLockMode::Locked);
    EXPECT_FALSE(range.movement->lockLook);
    EXPECT_TRUE(range.gun->shootingEnabled);
    range.w.Seconds(0.12);
    EXPECT_FALSE(range.settings->active);
}

TEST(GunSettings, TwoPressesWithinATenthOfASecondRepeatTheActionAndCancelTheFlips) {
    PanelRange range;
    range.TapKey(touch::KeyCode::Tab);
    // The first flip is still waiting, so the flag is false and this press opens again too. Then
    // both flips run, false to true to false, and the flag ends where it began.
    range.TapKey(touch::KeyCode::Tab);
    EXPECT_TRUE(range.canvas->enabled()) << "both presses opened it";
    EXPECT_FALSE(range.gun->shootingEnabled);
    range.w.Seconds(0.2);
    EXPECT_FALSE(range.settings->active) << "two flips";
}
