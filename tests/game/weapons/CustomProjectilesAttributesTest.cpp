// The configurable projectile's special attributes: sticking, teleport, spawner, drop down,
// charge, homing, growth, vanishing, custom gravity and the player pull.
#include <gtest/gtest.h>

#include "game/player/playerMovement.h"
#include "game/weapons/CustomProjectiles.h"
#include "tests/game/weapons/ProjectileTestRig.h"

using namespace engine;
using game::CustomProjectiles;
using game::ShootingAi;
using weapon_tests::ProjectileTestRig;

namespace {

// Provides a template with no attribute switched on beyond the class defaults. Each test turns on
// what it needs in templ and then spawns, since a projectile already in flight does not follow
// later changes to the template.
struct AttributeRange : ProjectileTestRig {
    AttributeRange() {
        templ = Template<CustomProjectiles>("Shell", [](CustomProjectiles& p) {
            p.explosionRange = 2.0f;
            p.useGravity = false;
            // This is a bit mask: 1 is bit 0, layer 0. The wall on layer 8 would need bit 8, so
            // enemy searches pass over it.
            p.whatIsEnemies = 1;  // the default layer
        });
        wall = Box("Wall", "Untagged", {0, 0, 30});
        wall->gameObject().SetLayer(8);  // not an enemy layer
    }
    // Activation comes after spawning because a projectile that is not activated ignores contacts
    // and does not age.
    CustomProjectiles* Live(Vector3 position = Vector3(0.0f)) {
        CustomProjectiles* p = Spawn(*templ, position);
        p->activated = true;
        return p;
    }
    CustomProjectiles* templ = nullptr;
    BoxCollider* wall = nullptr;
};

}  // namespace

TEST(CustomProjectilesAttributes, AStickyProjectileHoldsItsFirstContactPointAndGoesOffNearAnEnemy) {
    AttributeRange range;
    range.templ->stickToObjects = true;
    range.templ->checkForEnemies = true;
    range.templ->checkRange = 3.0f;
    // Gravity starts switched on so that the later check can show that sticking turns it off.
    range.templ->useGravity = true;
    CustomProjectiles* p = range.Live({1, 2, 3});
    range.w.Frames(1);
    // Read after the first frame, because gravity may already have moved the projectile from where
    // it was spawned.
    const Vector3 touched = p->transform().position();
    ProjectileTestRig::Touch(*p, *range.wall);
    EXPECT_TRUE(p->sticking);
    EXPECT_EQ(p->stickingPos, touched);
    EXPECT_EQ(p->collisions, 0) << "the sticking contact is not counted";
    // Unheld, this speed would carry the projectile 2.5 units in the half second that follows.
    p->rb->SetVelocity({5, 0, 0});
    range.w.Seconds(0.5);
    EXPECT_LT(glm::distance(p->transform().position(), touched), 1e-4f);
    EXPECT_FALSE(p->rb->useGravity);
    ShootingAi* enemy = range.Enemy({1, 2, 8});
    range.w.Frames(2);
    EXPECT_FALSE(p->alreadyExploded) << "5 units away";
    // The enemy's centre is 3.4 units away, beyond the check range of 3, but its box reaches 0.5
    // closer. The search therefore measures to the collider's surface, not to the object's
    // position.
    enemy->transform().SetPosition({1, 2, 6.4f});  // its near face 2.9 units off
    range.w.Frames(1);
    EXPECT_TRUE(p->alreadyExploded);
}

// Combines three attributes whose order matters. The swap has to come before the sticking point is
// stored; otherwise the projectile would be held at (6, 1, 0), where the player has just arrived.
// The enemy check stays off from preparation until 0.1 s after the swap.
TEST(CustomProjectilesAttributes,
     ASwitchingStickyTeleportSwapsWithThePlayerAndResumesItsCheckLater) {
    AttributeRange range;
    GameObject* player = range.w.Create("Traveller");
    player->transform().SetPosition({-5, 1, 0});
    range.templ->nameOfObjectToTp = "Traveller";
    range.templ->switchPlaces = true;
    range.templ->stickToObjects = true;
    range.templ->checkForEnemies = true;
    range.templ->checkRange = 1.0f;
    range.templ->tpOnFirstCollision = true;
    CustomProjectiles* p = range.Live({6, 1, 0});
    range.w.Frames(1);
    EXPECT_FALSE(p->checkForEnemies) << "suspended at preparation";
    EXPECT_TRUE(p->turnCheckForEnemyOnAgain);
    ProjectileTestRig::Touch(*p, *range.wall);
    EXPECT_EQ(player->transform().position(), Vector3(6, 1, 0));
    EXPECT_EQ(p->transform().position(), Vector3(-5, 1, 0));
    EXPECT_TRUE(p->sticking);
    EXPECT_EQ(p->stickingPos, Vector3(-5, 1, 0));
    // The flag is cleared by its first use, so further contacts do not swap the two again.
    EXPECT_FALSE(p->tpOnFirstCollision);
    // Three frames of 0.02 s end before the 0.1 s delay is over, and three more take it to 0.12 s.
    range.w.Seconds(0.06);
    EXPECT_FALSE(p->checkForEnemies);
    range.w.Seconds(0.06);
    EXPECT_TRUE(p->checkForEnemies) << "0.1 s after the swap";
    EXPECT_EQ(p->transform().position(), Vector3(-5, 1, 0)) << "held where the player stood";
}

TEST(CustomProjectilesAttributes, TeleportNeedsItsObjectAndCanComeWithTheExplosion) {
    AttributeRange range;
    GameObject* player = range.w.Create("Traveller");
    range.templ->nameOfObjectToTp = "Nobody";
    range.templ->tpOnFirstCollision = true;
    CustomProjectiles* missing = range.Live({3, 0, 0});
    range.w.Frames(1);
    ProjectileTestRig::Touch(*missing, *range.wall);
    EXPECT_EQ(missing->collisions, 1) << "the contact counts; the teleport is skipped";

    // The first projectile keeps the settings it was spawned with; these changes reach only the
    // next one.
    range.templ->nameOfObjectToTp = "Traveller";
    range.templ->tpOnFirstCollision = false;
    range.templ->tpOnExplosion = true;
    CustomProjectiles* p = range.Live({7, 0, 0});
    range.w.Frames(1);
    p->Explode();
    // No frame has run since Explode, so the teleport happens within the call itself. Without
    // switchPlaces the player is simply put at the projectile's position.
    EXPECT_EQ(player->transform().position(), Vector3(7, 0, 0));
}

TEST(CustomProjectilesAttributes, TheSpawnerMakesItsAmountOnePerIntervalThenStops) {
    AttributeRange range;
    GameObject* mine = range.w.world().CreateTemplate("Mine");
    range.templ->objectToSpawn = mine;
    range.templ->maxSpawnAmount = 3;
    range.templ->timeBetweenSpawns = 1.0f;
    range.Live();
    // Samples fall 0.1 s before each full second, clear of the spawn moments. The mine due at 1 s
    // is first seen at 1.9 s, the third at 3.9 s, and the count then stays at maxSpawnAmount.
    const int expected[] = {0, 1, 2, 3, 3, 3};
    for (int second = 0; second < 6; ++second) {
        range.w.Seconds(second == 0 ? 0.9 : 1.0);
        EXPECT_EQ(range.Count("Mine"), expected[second]) << "at " << second + 0.9 << " s";
    }
}

TEST(CustomProjectilesAttributes, ADropStopsHangsIsThrownDownAndExplodesAtTheNextImpact) {
    AttributeRange range;
    range.templ->timeBeforeDropping = 0.2f;
    range.templ->waitMidAir = 0.5f;
    range.templ->dropForce = 10.0f;
    range.templ->useGravity = true;
    range.templ->maxCollisions = 50;
    CustomProjectiles* p = range.Live({0, 10, 0});
    p->rb->SetVelocity({0, 0, 5});
    range.w.Seconds(0.22);
    EXPECT_FLOAT_EQ(p->timeBeforeDropping, 100.0f) << "the drop comes round again in 100 s";
    EXPECT_FALSE(p->rb->useGravity);
    range.w.Seconds(0.4);
    EXPECT_LT(glm::length(p->rb->velocity()), 1e-3f) << "hanging in mid-air";
    range.w.Seconds(0.15);
    EXPECT_LT(p->rb->velocity().y, -5.0f) << "thrown down";
    ProjectileTestRig::Touch(*p, *range.wall);  // before the arming: just counted
    range.w.Frames(1);
    EXPECT_FALSE(p->alreadyExploded);
    range.w.Seconds(0.15);
    // Arming sets the count to one below the limit of 50, whatever it was before; the contact
    // counted earlier does not make it 50. The next impact then reaches the limit, and the usual
    // check sets off the explosion a frame later.
    EXPECT_EQ(p->collisions, 49) << "armed 0.7 s after the drop";
    ProjectileTestRig::Touch(*p, *range.wall);
    EXPECT_FALSE(p->alreadyExploded);
    range.w.Frames(1);
    EXPECT_TRUE(p->alreadyExploded);
}

// The velocity at the start is saved and replaced by rest, then given back times the multiplier: 4
// × 2 = 8 after 1 s. The checks at 0.9 s and 1.1 s lie on either side of that moment.
TEST(CustomProjectilesAttributes, AChargeHangsForItsTimeThenFliesOnAtTheMultipliedVelocity) {
    AttributeRange range;
    range.templ->chargeTime = 1.0f;
    range.templ->chargedVelocityMultiplier = 2.0f;
    CustomProjectiles* p = range.Live({0, 5, 0});
    p->rb->SetVelocity({0, 0, 4});
    range.w.Seconds(0.1);
    EXPECT_EQ(p->savedVelocity, Vector3(0, 0, 4));
    EXPECT_LT(glm::length(p->rb->velocity()), 1e-3f);
    range.w.Seconds(0.8);
    EXPECT_LT(glm::length(p->rb->velocity()), 1e-3f) << "still charging";
    range.w.Seconds(0.2);
    EXPECT_NEAR(p->rb->velocity().z, 8.0f, 1e-3f);
    EXPECT_FALSE(p->rb->useGravity) << "back to the template's gravity";
}

TEST(CustomProjectilesAttributes, HomingSteersAtTheFirstEnemyAndEndsOnlyAtAPositiveStopRange) {
    for (float stopRange : {0.0f, 4.0f}) {
        SCOPED_TRACE(stopRange);
        AttributeRange range;
        range.templ->useInsaneAutoAim = true;
        range.templ->autoAimIntensity = 300.0f;
        range.templ->autoAimDetectRange = 20.0f;
        range.templ->autoAimStopRange = stopRange;
        range.Enemy({0, 0, 10});
        CustomProjectiles* p = range.Live({0, 0, 0});
        range.w.Frames(2);
        // 1/50 s × 300 × 30: a speed of 180 straight at the enemy.
        EXPECT_NEAR(p->rb->velocity().z, 180.0f, 0.5f);
        // Placing it at rest 3 units from the enemy puts it inside a stop range of 4. A stop range
        // of 0 means there is no stopping distance, so homing stays on.
        p->rb->SetVelocity(Vector3(0.0f));
        p->transform().SetPosition({0, 0, 7});
        range.w.Frames(2);
        EXPECT_EQ(p->useInsaneAutoAim, stopRange == 0.0f);
    }
}

TEST(CustomProjectilesAttributes, GrowthAddsScaleUpToItsMaximumAndAtMostOneDamagePointAFrame) {
    AttributeRange range;
    range.templ->scaleGrowingSpeed = 1.0f;
    range.templ->maxScale = 0.5f;
    range.templ->damageGrowingSpeed = 200.0f;
    range.templ->maxDamage = 20.0f;
    range.templ->explosionDamage = 10;
    CustomProjectiles* p = range.Live();
    // Five frames of 0.02 s add 0.1 to the scale, from 0.2 to 0.3. The damage speed would give 200
    // × 0.02 = 4 points a frame, but the cap of one turns 10 into 15.
    range.w.Frames(5);
    EXPECT_NEAR(p->transform().localScale().x, 0.3f, 1e-4f);
    EXPECT_EQ(p->explosionDamage, 15) << "one point a frame however fast it grows";
    range.w.Seconds(1.0);
    // The maximum is tested before a step is added, so the scale may pass 0.5 by up to one step of
    // 0.02.
    EXPECT_LT(p->transform().localScale().x, 0.53f);
    EXPECT_EQ(p->explosionDamage, 20);

    // At -10 a second one frame takes off 0.2, which is the whole starting scale.
    range.templ->scaleGrowingSpeed = -10.0f;
    range.templ->damageGrowingSpeed = 1.0f;
    CustomProjectiles* shrinking = range.Live();
    range.w.Frames(2);
    EXPECT_TRUE(shrinking->alreadyExploded) << "shrunk to nothing";
}

// The projectile hides at 0.1 s and returns 0.2 s later, at 0.3 s; the checks fall at 0.12 s and
// 0.34 s. The collider goes off along with the renderers because travelling through walls is
// enabled.
TEST(CustomProjectilesAttributes, VanishingHidesForItsTimeThenAppearsForGoodUnlessRepeated) {
    AttributeRange range;
    range.templ->timeBeforeVanish = 0.1f;
    range.templ->timeBetweenVanishAndAppear = 0.2f;
    range.templ->canTravelThroughtWallsWhileVanished = true;
    CustomProjectiles* p = range.Live();
    range.w.Seconds(0.12);
    EXPECT_TRUE(p->isVanished);
    EXPECT_FALSE(p->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(p->GetComponent<TrailRenderer>()->enabled());
    EXPECT_FALSE(p->GetComponent<SphereCollider>()->enabled());
    // Touch hands the contact over even with the collider disabled, so this shows that the
    // projectile itself turns contacts away.
    ProjectileTestRig::Touch(*p, *range.wall);
    EXPECT_EQ(p->collisions, 0) << "contacts are ignored while vanished";
    range.w.Seconds(0.22);
    EXPECT_FALSE(p->isVanished);
    EXPECT_TRUE(p->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(p->GetComponent<SphereCollider>()->enabled());
    // Zero switches the attribute off, so the cycle does not start again.
    EXPECT_EQ(p->timeBeforeVanish, 0.0f) << "the attribute has ended";
}

TEST(CustomProjectilesAttributes, CustomGravityReplacesTheEnginesWithItsOwnPull) {
    AttributeRange range;
    range.templ->useGravity = true;
    range.templ->useCustomGravity = true;
    range.templ->gravityDirection = {0, 0, 5};
    range.templ->gravityStrength = 10.0f;
    CustomProjectiles* p = range.Live({0, 10, 0});
    // The velocity of the first frames is taken as the baseline, because the engine's gravity acts
    // until the projectile has switched it off.
    range.w.Frames(2);
    const float fallen = p->rb->velocity().y;  // the engine's pull of the first step
    range.w.Seconds(0.5);
    EXPECT_FALSE(p->rb->useGravity);
    EXPECT_NEAR(p->rb->velocity().y, fallen, 1e-4f) << "no more of the engine's gravity";
    // The pull runs along z and leaves y alone although the projectile is at height 10, so
    // gravityDirection is a direction and not a point to be drawn to.
    EXPECT_GT(p->rb->velocity().z, 0.5f);
}

TEST(CustomProjectilesAttributes, ThePlayerPullFlingsThePlayerTowardsTheProjectileOnce) {
    AttributeRange range;
    // The object is held inactive until its body has gravity switched off and its movement
    // component is in place.
    GameObject* player = range.w.world().CreateHeld("PlayerObj");
    auto* body = player->AddComponent<Rigidbody>();
    body->useGravity = false;
    player->AddComponent<game::playerMovement>();
    range.w.world().ActivateLoaded(*player);
    // This text differs from the object's name, yet the player is found, so the search does not go
    // by its value.
    range.templ->playerObjectName = "anything";
    range.templ->dashForce = 6.0f;
    range.templ->dashDelay = 0.2f;
    CustomProjectiles* p = range.Spawn(*range.templ, {0, 0, 10});  // not even activated
    range.w.Frames(1);
    EXPECT_EQ(p->player.get(), player);
    // About 0.12 s have passed here and about 0.27 s after the next wait, on either side of the
    // dash delay of 0.2 s.
    range.w.Seconds(0.1);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);
    range.w.Seconds(0.15);
    EXPECT_GT(body->velocity().z, 2.0f) << "pulled towards the projectile";
}
