// The weapons range played through the headless runner: every projectile weapon on the table
// can be picked up, fired at the targets and thrown away again.
#include <gtest/gtest.h>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/enemies/ShootingAi.h"
#include "game/weapons/CustomProjectiles.h"
#include "game/weapons/PickUpController.h"
#include "game/weapons/ProjectileGun.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The tests steer the real scene with scenario text and then read the world directly. Only the
// player's position and velocity are set by hand, to spare walking.
class WeaponsRange : public ::testing::Test {
protected:
    WeaponsRange() {
        SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
        SetLogEcho(false);
    }
    ~WeaponsRange() override { SetLogEcho(true); }
    void SetUp() override {
        // Loading is done here and not in the constructor because a failed ASSERT in SetUp keeps
        // the test body from running on a scene that is not there.
        auto loaded = Run("load \"Weapons Range\"\nseconds 0.5\n");
        ASSERT_TRUE(loaded) << loaded.error();
        playerBody = w.world().FindByPath("PlayerObj")->GetComponent<Rigidbody>();
    }
    Result<void> Run(const std::string& text) { return runner.RunText(text, "range.scenario"); }
    // Walks up to the weapon on the table, picks it up and goes back to the firing line.
    game::ProjectileGun* PickUp(const std::string& weapon) {
        // Returns null when the weapon is not on the table, or when E did not bring it into the
        // GunContainer; callers check this before they use the gun.
        GameObject* lying = w.world().FindByPath("Weapons/" + weapon);
        if (!lying) return nullptr;
        Vector3 at = lying->transform().position();
        // Two units in front of the weapon, on the near side of the table. The velocity is cleared
        // too, since moving a body does not stop it and the player would drift off.
        playerBody->SetPosition({at.x, 1.0f, at.z - 2.0f});
        playerBody->SetVelocity(Vector3(0.0f));
        EXPECT_TRUE(Run("frames 2\nkey.tap E\nframes 3\n"));
        // The pick-up is proved by the hierarchy: the weapon must now hang under the player's
        // camera and no longer under Weapons.
        GameObject* carried =
            w.world().FindByPath("PlayerObj/CameraHolder/fps cam/GunContainer/" + weapon);
        if (!carried) return nullptr;
        // The firing line, a few steps back from the table.
        playerBody->SetPosition({0, 1.0f, -3.0f});
        EXPECT_TRUE(Run("frames 2\n"));
        return carried->GetComponent<game::ProjectileGun>();
    }
    // Adds up what each target has lost from a full health of 100, so targets at 70 and 100 give
    // 30. Every child of Targets must carry a ShootingAi, as the pointer is not checked.
    int TargetDamage() {
        int damage = 0;
        for (GameObject* root : w.world().roots()) {
            if (root->name() != "Targets") continue;
            for (Transform* t : root->transform().children())
                damage += 100 - t->gameObject().GetComponent<game::ShootingAi>()->health;
        }
        return damage;
    }
    // Counts copies by name among the root objects, including those only marked destroyed, so run
    // a frame or more before expecting 0.
    int Live(const std::string& name) {
        int n = 0;
        for (GameObject* root : w.world().roots()) n += root->name() == name + "(Clone)";
        return n;
    }

    testing_support::TestWorld w;
    // Built from w's world, so it has to be declared after w.
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
    Rigidbody* playerBody = nullptr;
};

}  // namespace

TEST_F(WeaponsRange, TheGrenadeLauncherBouncesAGrenadeIntoTheTargetsAndThrowsTheLauncherAway) {
    game::ProjectileGun* gun = PickUp("GrenadeLauncher");
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->enabled());
    ASSERT_TRUE(Run("mouse.down 0\nframes 2\nmouse.up 0\nframes 1\n"));
    EXPECT_EQ(Live("Grenade"), 1);
    // The HUD is read as well as the field, which ties the gun's count to the scene's own label:
    // one of six grenades is gone from both.
    EXPECT_EQ(gun->bulletsLeft, 5);
    EXPECT_EQ(w.world().FindByPath("WeaponHud/AmmoText")->GetComponent<Text>()->text, "5 / 6");
    ASSERT_TRUE(Run("seconds 3\n"));
    EXPECT_EQ(Live("Grenade"), 0) << "exploded and removed";
    EXPECT_GT(TargetDamage(), 0);
    ASSERT_TRUE(Run("seconds 3\n"));
    EXPECT_EQ(Live("Explosion") + Live("Smoke") + Live("MuzzleFlash"), 0)
        << "the effects removed themselves";
    // Thrown away, the launcher is found by its bare name at the root of the world, so it has left
    // the player's hierarchy.
    ASSERT_TRUE(Run("key.tap Q\nframes 3\n"));
    EXPECT_NE(w.world().FindByPath("GrenadeLauncher"), nullptr) << "thrown into the world";
    EXPECT_FALSE(game::PickUpController::slotFull);
}

TEST_F(WeaponsRange, EveryOtherProjectileWeaponDoesItsOwnThing) {
    struct Case {
        const char* weapon;
        const char* projectile;
        std::function<bool()> happened;
    };
    // Each weapon brings its own proof that it worked: five bomblets, a bomb that sticks, damaged
    // targets, or a player moved beyond z 5. The firing line is at z -3, so only a real jump
    // forward satisfies the last one.
    Case cases[] = {
        {"ClusterLauncher", "ClusterBomb", [&] { return Live("Bomblet") == 5; }},
        {"StickyLauncher", "StickyBomb",
         [&] {
             for (GameObject* root : w.world().roots())
                 if (root->name() == "StickyBomb(Clone)" &&
                     root->GetComponent<game::CustomProjectiles>()->sticking)
                     return true;
             return false;
         }},
        {"HomingLauncher", "HomingRocket", [&] { return TargetDamage() > 0; }},
        {"TeleportGun", "TeleportShot",
         [&] { return playerBody->transform().position().z > 5.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        game::ProjectileGun* gun = PickUp(c.weapon);
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(Run("mouse.down 0\nframes 2\nmouse.up 0\nframes 1\n"));
        EXPECT_GE(Live(c.projectile), 1);
        bool happened = false;
        // Looks after every single frame and stops at the first success, because a state such as
        // exactly five live bomblets may not last. The limit of 300 frames is 5 s at 60 frames per
        // second.
        for (int i = 0; i < 300 && !happened; ++i) {
            ASSERT_TRUE(Run("frames 1\n"));
            happened = c.happened();
        }
        EXPECT_TRUE(happened);
        ASSERT_TRUE(Run("key.tap Q\nframes 3\nseconds 2\n"));
        // slotFull is static and so shared by all weapons; it has to be clear before the next
        // round can pick anything up.
        EXPECT_FALSE(game::PickUpController::slotFull);
        // Out of the way, so that the next E does not pick the thrown one up again.
        ASSERT_TRUE(Run(std::string("destroy \"") + c.weapon + "\"\nframes 1\n"));
    }
}
