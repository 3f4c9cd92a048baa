// The first-person kit on its own (no game hooks): damage, death and its fade, regeneration,
// getting up, weapon switching, rays from the camera with the hit marker, pellets, reloading,
// arrows, and the view model's recoil.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "tests/kits/fpskit/KitFixture.h"

using testing_support::KitFixture;

// Drives the kit through the fixture's small scene and checks what can be seen from outside:
// public fields, the number of live faders, hook calls and log lines. Most tests run a frame
// before firing so that the weapon holder can settle on its first weapon. Input goes in through
// Pull and Tap, which step frames themselves, and longer effects are awaited slightly past their
// configured time. Tests that listen for hits install their own hooks, which the fixture's
// destructor replaces with the saved ones.
class FpsKit : public ::testing::Test, public KitFixture {};

TEST_F(FpsKit, DamageKillsOnceAndTheDeathFadeCoversTheScreen) {
    player->ApplyDamage(40.0f, target);
    EXPECT_FLOAT_EQ(player->hitPoints, 60.0f);
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(Faders(), 0);

    player->ApplyDamage(-5.0f);  // a negative hit heals nobody
    EXPECT_FLOAT_EQ(player->hitPoints, 60.0f);
    // 60 - 70 would be -10; hit points stop at 0. The null attacker shows that death needs no
    // known source.
    player->ApplyDamage(70.0f, nullptr);
    EXPECT_TRUE(player->IsDead());
    EXPECT_FLOAT_EQ(player->hitPoints, 0.0f);
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(body->freezeRotation);  // the body falls over
    EXPECT_TRUE(holder->CurrentWeapon()->dead);
    ASSERT_EQ(Faders(), 1);

    player->ApplyDamage(10.0f);  // the dead take no more
    EXPECT_EQ(Faders(), 1);
    auto* fade = player->fader();
    ASSERT_NE(fade, nullptr);
    // The extra 0.1 s carries the fade past its last step, so the alpha has reached exactly 1.
    w.Seconds(player->deathFadeLength + 0.1);
    EXPECT_FLOAT_EQ(fade->fadeImage->color.w, 1.0f);

    // A dead character's weapon does not fire.
    const int ammo = rifle->ammo;
    Pull();
    EXPECT_EQ(rifle->ammo, ammo);
}

TEST_F(FpsKit, RegenerationWaitsForQuietThenStopsAtFull) {
    player->regenerateHealth = true;
    player->regenerationDelay = 2.0f;
    player->regenerationRate = 10.0f;
    player->ApplyDamage(50.0f);
    // 1.5 s is inside the 2 s delay, so nothing has healed yet. The next wait ends 3.5 s after the
    // hit, with some healing done, and ten more seconds at 10 points a second would overshoot 100
    // without the cap.
    w.Seconds(1.5);
    EXPECT_FLOAT_EQ(player->hitPoints, 50.0f);
    w.Seconds(2.0);
    EXPECT_GT(player->hitPoints, 50.0f);
    w.Seconds(10.0);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
}

TEST_F(FpsKit, GettingUpHealsLooksAroundAndStandsUpright) {
    player->ApplyDamage(100.0f);
    w.Seconds(3.0);
    player->GetUpAgain();
    EXPECT_TRUE(player->restarting);
    EXPECT_FALSE(player->IsDead());
    EXPECT_FALSE(holder->CurrentWeapon()->dead);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(body->freezeRotation);
    // The new fader starts black and clears over two seconds, then goes.
    fpskit::LevelLoadFade* fresh = LastFader();
    // The player still refers to the death fader, so the one made for getting up has to be found
    // through the world's roots.
    ASSERT_NE(fresh, player->fader());
    EXPECT_EQ(fresh->fadeImage->color, engine::Color(0, 0, 0, 1));
    w.Seconds(1.0);
    EXPECT_NEAR(fresh->fadeImage->color.w, 0.5f, 0.05f);
    // Counted relative to now, so the check does not depend on whether the death fader is still
    // there. 1.0 + 1.2 s is just past the two-second clearing.
    const int before = Faders();
    w.Seconds(1.2);
    EXPECT_EQ(Faders(), before - 1);
}

TEST_F(FpsKit, GettingUpWithoutHavingDiedMakesNoFader) {
    player->GetUpAgain();
    EXPECT_TRUE(player->restarting);
    EXPECT_EQ(Faders(), 0);
}

TEST_F(FpsKit, KeysWheelAndButtonsSwitchWeapons) {
    w.Frames(1);
    EXPECT_EQ(holder->currentWeapon, 0);
    EXPECT_TRUE(rifle->gameObject().activeSelf());
    EXPECT_FALSE(bow->gameObject().activeSelf());

    // Number keys count from one and currentWeapon from zero, so key 3 selects index 2, the bow.
    Tap(touch::KeyCode::Alpha3);
    EXPECT_EQ(holder->currentWeapon, 2);
    EXPECT_TRUE(bow->gameObject().activeSelf());
    EXPECT_FALSE(rifle->gameObject().activeSelf());
    Tap(touch::KeyCode::Alpha9);  // no ninth weapon: nothing changes
    EXPECT_EQ(holder->currentWeapon, 2);

    touch::DesktopFeed::MouseWheel(1.0f);
    w.Frames(2);
    EXPECT_EQ(holder->currentWeapon, 0);  // past the last comes the first
    touch::DesktopFeed::MouseWheel(-1.0f);
    w.Frames(2);
    EXPECT_EQ(holder->currentWeapon, 2);

    // Valid indices are 0 to 2; a request on either side of that range leaves the selection as it
    // was.
    holder->SelectWeapon(-1);
    holder->SelectWeapon(3);
    EXPECT_EQ(holder->currentWeapon, 2);
}

TEST_F(FpsKit, OnScreenButtonsPickTheirWeapon) {
    auto* second = w.CreateWith<engine::Button>("Button2");
    // A button's place in the list is the index of its weapon. The empty first slot must be
    // tolerated.
    holder->weaponButtons = {nullptr, second};
    w.Frames(1);
    second->Press();
    EXPECT_EQ(holder->currentWeapon, 1);
}

TEST_F(FpsKit, AShotRayRaisesTheHitMarkerThenCallsTheHitHook) {
    std::vector<std::string> events;
    auto* marker = w.Create("HitMarker");
    marker->SetActive(false);
    holder->hitMarker = marker;
    // The marker is read inside the hook, which proves it was already on when the hook ran. The
    // lambda refers to locals of this test, so no frame may run after the body ends and before the
    // hooks are put back.
    fpskit::Hooks().weaponHit = [&](fpskit::WeaponBehavior& weapon, const engine::RaycastHit& hit) {
        events.push_back(hit.collider->gameObject().name() +
                         (marker->activeSelf() ? " marked" : ""));
        EXPECT_EQ(&weapon, rifle);
    };
    w.Frames(1);
    Pull();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "Target marked");
    // The box is centred at z = 10 and 1 deep, so its near face is at 9.5.
    EXPECT_NEAR(rifle->lastHit().point.z, 9.5f, 1e-3f);
    // ammo counts the rounds in the magazine too: one shot takes 30 to 29 and the magazine from 10
    // to 9.
    EXPECT_EQ(rifle->ammo, 29);
    EXPECT_EQ(rifle->bulletsLeft, 9);
    w.Seconds(0.3);
    EXPECT_FALSE(marker->activeSelf());

    // Untagged walls take the ray but raise no marker.
    target->SetTag("Untagged");
    w.Seconds(0.2);
    Pull();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "Target");
}

TEST_F(FpsKit, AShotgunShotIsItsPelletsAndOneRound) {
    int hits = 0;
    fpskit::Hooks().weaponHit = [&](fpskit::WeaponBehavior&, const engine::RaycastHit&) { ++hits; };
    w.Frames(1);
    holder->SelectWeapon(1);
    Pull();
    EXPECT_EQ(hits, 8);  // a 3° cone at 10 m stays on the 4 m box
    // The hook ran once per pellet, yet the eight pellets cost a single round.
    EXPECT_EQ(shotgun->ammo, 29);
}

TEST_F(FpsKit, AnEmptyMagazineReloadsFromTheShotsLeft) {
    rifle->ammo = 12;
    // With no wait between shots, each Pull fires one round although it lasts only two frames.
    rifle->fireRate = 0.0f;
    w.Frames(1);
    for (int i = 0; i < 10; ++i) Pull();
    EXPECT_EQ(rifle->bulletsLeft, 0);
    EXPECT_EQ(rifle->ammo, 2);
    Pull();  // the trigger on an empty magazine starts the reload
    EXPECT_TRUE(rifle->reloading);
    Pull();
    EXPECT_EQ(rifle->ammo, 2);  // nothing fires while reloading
    // Just over the reload time of 1 s. Of the 12 shots 10 are spent, so the magazine gets the 2
    // that remain, not a full 10.
    w.Seconds(1.1);
    EXPECT_FALSE(rifle->reloading);
    EXPECT_EQ(rifle->bulletsLeft, 2);

    // R reloads a part-empty magazine; with no shots beyond it there is nothing to load.
    Pull();
    // The shot before this left ammo at 1 and the magazine at 1, so the last round is already
    // loaded.
    Tap(touch::KeyCode::R);
    EXPECT_FALSE(rifle->reloading);
}

TEST_F(FpsKit, TheRunControllersRefillLandsInTheNextMagazine) {
    w.Frames(1);
    // Ammo is changed from outside here; within a frame the magazine must drop to match, since it
    // cannot hold more than the total.
    rifle->ammo = 0;
    w.Frames(1);
    EXPECT_EQ(rifle->bulletsLeft, 0);
    rifle->ammo = 300;
    // The refill does not enter the magazine by itself. This pull finds it empty and starts a
    // reload, which takes 10 of the 300.
    Pull();  // reloads
    w.Seconds(1.1);
    EXPECT_EQ(rifle->bulletsLeft, 10);
}

TEST_F(FpsKit, ArrowsFlyStrikeAndStick) {
    std::vector<std::string> struck;
    fpskit::Hooks().arrowHit = [&](fpskit::ArrowObject& arrow, engine::GameObject& object) {
        struck.push_back(object.name());
        EXPECT_EQ(arrow.shooter(), bow);
    };
    w.Frames(1);
    holder->SelectWeapon(2);
    Pull();
    EXPECT_EQ(bow->ammo, 29);
    // At 50 units a second without gravity the arrow needs about 0.2 s to reach the box, so half a
    // second is ample.
    w.Seconds(0.5);
    ASSERT_EQ(struck, std::vector<std::string>{"Target"});
    w.Seconds(0.5);
    EXPECT_EQ(struck.size(), 1u);  // stuck: it strikes once
}

TEST_F(FpsKit, TheViewModelKicksBackAndSettles) {
    auto* model = w.Create("Model", &rifle->gameObject());
    rifle->viewModel = &model->transform();
    w.Frames(2);
    // The rest position is read after two frames and before the shot, as the baseline for both the
    // kick and the return.
    const float rest = model->transform().localPosition().z;
    Pull();
    EXPECT_LT(model->transform().localPosition().z, rest - 0.01f);
    w.Seconds(1.0);
    EXPECT_NEAR(model->transform().localPosition().z, rest, 1e-3f);
}

TEST_F(FpsKit, AWeaponWithoutAViewReportsAndHoldsFire) {
    // Both sources of a view are removed: the weapon's own reference and the scene's enabled
    // camera.
    rifle->fireCamera = nullptr;
    camera->SetEnabled(false);
    w.Frames(1);
    Pull();
    // A second attempt, to show that the message is logged once and not on each pull.
    Pull();
    EXPECT_EQ(rifle->ammo, 30);
    int lines = 0;
    for (const std::string& line : w.LogTexts())
        lines += line.find("fireCamera is not set") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(FpsKit, AWeaponBehindAnotherCameraHoldsFire) {
    // The rifle still fires from the fixture's view, but the camera tagged as the main one is now
    // another, so the shot is withheld and no ammo is spent.
    auto* other = w.Create("TrainCamera");
    other->SetTag("MainCamera");
    other->AddComponent<engine::Camera>();
    w.Frames(1);
    Pull();
    EXPECT_EQ(rifle->ammo, 30);
}

TEST_F(FpsKit, TheWeaponRemovesItsEffectsAfterTheirLifetime) {
    rifle->muzzleFlash = w.world().CreateTemplate("Flash");
    rifle->impactMark = w.world().CreateTemplate("Mark");
    rifle->effectLifetime = 0.5f;
    w.Frames(1);
    Pull();
    auto count = [&](const std::string& name) {
        int n = 0;
        // Destroyed objects can still be listed among the roots, so they are skipped. Only roots
        // are searched, so the effects must be spawned without a parent.
        for (auto* root : w.world().roots()) n += !root->destroyed() && root->name() == name;
        return n;
    };
    EXPECT_EQ(count("Flash(Clone)"), 1);
    EXPECT_EQ(count("Mark(Clone)"), 1);
    w.Seconds(0.6);
    EXPECT_EQ(count("Flash(Clone)"), 0);
    EXPECT_EQ(count("Mark(Clone)"), 0);
}
