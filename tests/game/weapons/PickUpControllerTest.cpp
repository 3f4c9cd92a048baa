// Picking weapons up and throwing them away: the range, one slot per pick-up class, the
// holder, the throw, weapons that start carried, and the slots emptied by a scene load.
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/weapons/PickUpController.h"
#include "game/weapons/PickUpSystem.h"
#include "game/weapons/ProjectileGun.h"
#include "tests/game/weapons/ProjectileTestRig.h"

using namespace engine;
using game::PickUpController;
using game::PickUpSystem;
using game::ProjectileGun;
using weapon_tests::ProjectileTestRig;

namespace {

// Puts a player at the origin with a camera and a weapon holder below it, and builds weapons that
// can be picked up around it. The tests press E and Q or call Drop, then look at the weapon's
// flags, its parent and the slot of its class. The slots are static, one for each pick-up class,
// and outlive a world, so they are emptied both before and after each range. Gravity is off for
// player and weapons, which keeps distances and velocities exact.
struct PickUpRange : ProjectileTestRig {
    PickUpRange() {
        PickUpController::slotFull = false;
        PickUpSystem::slotFull = false;
        player = w.Create("PlayerObj");
        playerBody = player->AddComponent<Rigidbody>();
        playerBody->useGravity = false;
        cam = w.Create("fps cam", player);
        holder = w.Create("GunContainer", cam);
        holder->transform().SetLocalPosition({0.3f, -0.3f, 0.5f});
    }
    ~PickUpRange() {
        PickUpController::slotFull = false;
        PickUpSystem::slotFull = false;
    }
    // Creates the weapon held back and activates it only when its references and values are set,
    // so the pick-up component wakes with a complete set-up, including whether it starts out
    // carried.
    template <class PickUp>
    PickUp* Weapon(const std::string& name, Vector3 position, bool equipped = false) {
        GameObject* weapon = w.world().CreateHeld(name);
        weapon->transform().SetPosition(position);
        // Turned by 40 degrees so that a test can see the pick-up reset the rotation.
        weapon->transform().SetEulerAngles({0, 40, 0});
        auto* body = weapon->AddComponent<Rigidbody>();
        body->useGravity = false;
        auto* box = weapon->AddComponent<BoxCollider>();
        auto* gun = weapon->AddComponent<ProjectileGun>();
        auto* pickUp = weapon->AddComponent<PickUp>();
        pickUp->gunScript = gun;
        pickUp->rb = body;
        pickUp->coll = box;
        pickUp->player = player;
        pickUp->gunContainer = holder;
        pickUp->fpsCam = cam;
        pickUp->pickUpRange = 2.0f;
        pickUp->dropForwardForce = 3.0f;
        pickUp->dropUpwardForce = 1.0f;
        pickUp->equipped = equipped;
        w.world().ActivateLoaded(*weapon);
        return pickUp;
    }
    static bool Carried(const game::WeaponPickUp& p) {
        return p.equipped && p.rb->isKinematic && p.coll->isTrigger() && p.gunScript->enabled();
    }
    // Not the plain opposite of Carried: all four states have to be switched over, so a weapon
    // changed only halfway counts as neither.
    static bool Lying(const game::WeaponPickUp& p) {
        return !p.equipped && !p.rb->isKinematic && !p.coll->isTrigger() && !p.gunScript->enabled();
    }
    GameObject* player = nullptr;
    Rigidbody* playerBody = nullptr;
    GameObject* cam = nullptr;
    GameObject* holder = nullptr;
};

}  // namespace

TEST(PickUpController, EPicksUpOneOfTwoWeaponsInRangeAndItSitsAtTheHolder) {
    PickUpRange range;
    // Both weapons lie at a distance of about 1.41, inside the range of 2, so only the slot can
    // keep the second one on the ground.
    auto* first = range.Weapon<PickUpController>("First", {1, 0, 1});
    auto* second = range.Weapon<PickUpController>("Second", {-1, 0, 1});
    range.w.Frames(1);
    EXPECT_TRUE(PickUpRange::Lying(*first));
    range.TapKey(touch::KeyCode::E);
    EXPECT_TRUE(PickUpRange::Carried(*first));
    EXPECT_TRUE(PickUpRange::Lying(*second)) << "the slot was already full";
    EXPECT_TRUE(PickUpController::slotFull);
    const Transform& t = first->transform();
    // The weapon becomes a child of the holder with no offset, no turn and a scale of 1, so its
    // pose in the world comes from the holder alone.
    EXPECT_EQ(t.parent(), &range.holder->transform());
    EXPECT_EQ(t.localPosition(), Vector3(0.0f));
    EXPECT_LT(math::Angle(t.localRotation(), math::kIdentity), 1e-3f);
    EXPECT_EQ(t.localScale(), Vector3(1.0f));
}

TEST(PickUpController, ACarriedWeaponInsideThePlayersBodyDoesNotShoveThePlayer) {
    PickUpRange range;
    range.player->AddComponent<CapsuleCollider>();
    range.holder->transform().SetLocalPosition({0.2f, 0.0f, 0.3f});  // inside the capsule
    auto* weapon = range.Weapon<PickUpController>("Gun", {0, 0, 1});
    range.w.Frames(3);
    range.TapKey(touch::KeyCode::E);
    ASSERT_TRUE(weapon->equipped);
    // Gives the physics time to push: a solid collider overlapping the capsule would set the
    // player moving. A carried weapon's collider is a trigger, which makes no contact forces.
    range.w.Frames(30);
    EXPECT_LT(glm::length(range.playerBody->velocity()), 1e-3f);
}

TEST(PickUpController, TheRangeIncludesItsEdge) {
    struct Case {
        float distance;
        bool picked;
    } cases[] = {{2.0f, true}, {2.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // A new range for each case empties the slot, so a weapon carried in one case cannot block
        // the next.
        PickUpRange range;
        auto* weapon = range.Weapon<PickUpController>("Gun", {0, 0, c.distance});
        range.w.Frames(1);
        range.TapKey(touch::KeyCode::E);
        EXPECT_EQ(weapon->equipped, c.picked);
    }
}

TEST(PickUpController, OneWeaponOfEachClassCanBeCarriedAndQDropsBoth) {
    PickUpRange range;
    // The three weapons lie 1 m away, so range rules none of them out. The spare shares its class
    // with the launcher, and that slot is full once the launcher is taken; the rifle uses the
    // other class's slot.
    auto* controller = range.Weapon<PickUpController>("Launcher", {1, 0, 0});
    auto* system = range.Weapon<PickUpSystem>("Rifle", {-1, 0, 0});
    auto* lying = range.Weapon<PickUpController>("Spare", {0, 0, 1});
    range.w.Frames(1);
    range.TapKey(touch::KeyCode::E);
    EXPECT_TRUE(PickUpRange::Carried(*controller));
    EXPECT_TRUE(PickUpRange::Carried(*system));
    EXPECT_TRUE(PickUpRange::Lying(*lying));
    // One press reaches both carried weapons. The spare must stay on the ground even though its
    // slot becomes free.
    range.TapKey(touch::KeyCode::Q);
    EXPECT_TRUE(PickUpRange::Lying(*controller));
    EXPECT_TRUE(PickUpRange::Lying(*system));
    EXPECT_TRUE(PickUpRange::Lying(*lying));
    EXPECT_FALSE(PickUpController::slotFull);
    EXPECT_FALSE(PickUpSystem::slotFull);
}

TEST(PickUpController, ADroppedWeaponKeepsThePlayersMotionPlusTheThrowAndSpins) {
    PickUpRange range;
    range.cam->transform().SetEulerAngles({0, 90, 0});  // looking along +X
    auto* weapon = range.Weapon<PickUpController>("Gun", {0, 0, 1});
    range.w.Frames(1);
    range.TapKey(touch::KeyCode::E);
    // Set after the pick-up and just before the drop, so this is the motion the weapon has to take
    // over.
    range.playerBody->SetVelocity({0, 0, 6});
    // Called directly rather than through Q, so the velocity is read before a physics step can
    // change it.
    weapon->Drop();
    EXPECT_EQ(weapon->transform().parent(), nullptr);
    EXPECT_EQ(weapon->equipped, false);
    const Vector3 v = weapon->rb->velocity();
    // Mass 1: the throw adds 3 forward (+X) and 1 up to the player's 6 along +Z.
    EXPECT_NEAR(v.x, 3.0f, 1e-3f);
    EXPECT_NEAR(v.y, 1.0f, 1e-3f);
    EXPECT_NEAR(v.z, 6.0f, 1e-3f);
    // The spin is read after a frame, unlike the velocity above, to give the physics time to turn
    // the throw's torque into motion.
    range.w.Frames(1);
    const Vector3 spin = weapon->rb->angularVelocity();
    EXPECT_GT(glm::length(spin), 0.0f);
    EXPECT_NEAR(std::abs(glm::dot(math::Normalized(spin), math::Normalized(Vector3(1.0f)))), 1.0f,
                0.05f)
        << "turning about (1, 1, 1) or its opposite";
}

TEST(PickUpController, AWeaponThatStartsCarriedFillsItsSlotAndOnlyTheControllerSwitchesItsGunOn) {
    PickUpRange range;
    // 5 m is beyond the range of 2 and no key is pressed, so what follows comes from the equipped
    // flag alone.
    auto* controller = range.Weapon<PickUpController>("Launcher", {5, 0, 0}, true);
    auto* system = range.Weapon<PickUpSystem>("Rifle", {-5, 0, 0}, true);
    // Switched off after activation but before the first frame, so a gun found enabled afterwards
    // was switched on by its pick-up in that frame.
    controller->gunScript->SetEnabled(false);
    system->gunScript->SetEnabled(false);
    range.w.Frames(1);
    EXPECT_TRUE(PickUpRange::Carried(*controller));
    EXPECT_FALSE(system->gunScript->enabled()) << "left as the scene has it";
    // Body and collider are put in the carried state for this class too; only the gun is left
    // alone.
    EXPECT_TRUE(system->rb->isKinematic);
    EXPECT_TRUE(system->coll->isTrigger());
    EXPECT_TRUE(PickUpController::slotFull);
    EXPECT_TRUE(PickUpSystem::slotFull);
}

TEST(PickUpController, LoadingASceneEmptiesBothSlots) {
    // A weapon still carried when the last run was left must not keep its class's slot full.
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    testing_support::TestWorld w(0.02);
    // Stands in for a weapon carried over from an earlier run: the flags are full although nothing
    // is held.
    PickUpController::slotFull = true;
    PickUpSystem::slotFull = true;
    Result<void> loaded = SceneManager::current().LoadSceneNow(7);
    // Stops here if the scene did not load, as the checks below would mean nothing without it.
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_FALSE(PickUpController::slotFull);
    EXPECT_FALSE(PickUpSystem::slotFull);
    // The range's grenade launcher lies within reach of the player's start.
    touch::InputEvent press;
    press.type = touch::InputEvent::Type::KeyDown;
    press.source = touch::kScenarioSource;
    press.key = touch::KeyCode::E;
    touch::InputQueue::Push(press);
    w.Frames(2);
    // The path runs through the holder, so finding the launcher there shows it was picked up,
    // which a slot still full would have prevented.
    auto* launcher =
        w.world().FindByPath("PlayerObj/CameraHolder/fps cam/GunContainer/GrenadeLauncher");
    ASSERT_NE(launcher, nullptr) << "picked up in the new scene";
    EXPECT_TRUE(PickUpController::slotFull);
    // Queue and slot are static and no range destructor runs in this test, so both are reset here
    // for the next one.
    touch::InputQueue::Clear();
    PickUpController::slotFull = false;
}
