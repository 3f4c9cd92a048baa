// The configurable projectile's core: activation, contact limit and lifetime, the explosion
// (once, with damage to every enemy collider in reach and a push), its removal, the second
// bullets and the slider setters.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/weapons/CustomProjectiles.h"
#include "tests/game/weapons/ProjectileTestRig.h"

using namespace engine;
using game::CustomProjectiles;
using game::ShootingAi;
using weapon_tests::ProjectileTestRig;

namespace {

// Gives the projectile a blast with a range of 3, a damage of 25 and a push. The wall and the
// target stand 10 units out, so they serve as contacts for Touch and an explosion at the origin
// does not reach them.
struct ProjectileRange : ProjectileTestRig {
    ProjectileRange() {
        blast = w.world().CreateTemplate("Blast");
        templ = Template<CustomProjectiles>("Shell", [this](CustomProjectiles& p) {
            p.explosion = blast;
            p.explosionRange = 3.0f;
            p.explosionDamage = 25;
            p.explosionForce = 500.0f;
            p.useGravity = false;
            p.whatIsEnemies = 1;  // the default layer
        });
        wall = Box("Wall", "Untagged", {0, 0, 10});
        enemyCollider = Box("Target", "Enemy", {10, 0, 0});
    }
    CustomProjectiles* Live(Vector3 position = Vector3(0.0f)) {
        CustomProjectiles* p = Spawn(*templ, position);
        p->activated = true;
        return p;
    }
    GameObject* blast = nullptr;
    CustomProjectiles* templ = nullptr;
    BoxCollider* wall = nullptr;
    BoxCollider* enemyCollider = nullptr;
};

}  // namespace

// The wait is five times the lifetime and the limit is already met at 0 contacts, so either would
// set the projectile off if it were active. maxLifetime is itself the countdown, which is why it
// must still read 0.1.
TEST(CustomProjectiles, UntilActivatedItIgnoresContactsAndNeitherAgesNorExplodes) {
    ProjectileRange range;
    range.templ->maxCollisions = 0;
    range.templ->maxLifetime = 0.1f;
    CustomProjectiles* p = range.Spawn(*range.templ);
    range.w.Seconds(0.5);
    ProjectileTestRig::Touch(*p, *range.enemyCollider);
    EXPECT_EQ(p->collisions, 0);
    EXPECT_FLOAT_EQ(p->maxLifetime, 0.1f);
    EXPECT_FALSE(p->alreadyExploded);
    p->activated = true;
    range.w.Frames(1);
    EXPECT_TRUE(p->alreadyExploded) << "a limit of 0 goes off in the first active frame";
}

TEST(CustomProjectiles, ExplodesInTheFrameAfterTheContactThatReachesTheLimit) {
    ProjectileRange range;
    range.templ->maxCollisions = 3;
    // With this off, touching an enemy is an ordinary contact; otherwise the first touch could end
    // the test before the limit is reached.
    range.templ->explodeOnTouch = false;
    CustomProjectiles* p = range.Live();
    range.w.Frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(p->alreadyExploded) << "before contact " << i + 1;
        ProjectileTestRig::Touch(*p, *range.enemyCollider);
        // No frame runs after the third contact, so the state between reaching the limit and
        // exploding can be examined: 3 contacts counted, no explosion yet.
        range.w.Frames(i < 2 ? 1 : 0);
    }
    EXPECT_EQ(p->collisions, 3) << "every contact counts, enemies included";
    EXPECT_FALSE(p->alreadyExploded);
    range.w.Frames(1);
    EXPECT_TRUE(p->alreadyExploded);
}

TEST(CustomProjectiles, AnEnemyTouchAndTheEndOfTheLifetimeInOneFrameExplodeOnce) {
    ProjectileRange range;
    // The first frame leaves 0.01 s, so the lifetime ends in the same frame that handles the enemy
    // touch. The extra frame after it would reveal a second explosion.
    range.templ->maxLifetime = 0.03f;
    CustomProjectiles* p = range.Live();
    range.w.Frames(1);
    ProjectileTestRig::Touch(*p, *range.enemyCollider);
    range.w.Frames(1);
    range.w.Frames(1);
    EXPECT_EQ(range.Logged("Explode"), 1);
    EXPECT_EQ(range.Count("Blast"), 1);
}

TEST(CustomProjectiles, TheExplosionDamagesEveryEnemyColliderInReachAndPushesBodies) {
    ProjectileRange range;
    // An enemy of two colliders, both in reach, takes the damage twice.
    ShootingAi* twice = range.Enemy({0, 0, 2});
    // Damage is dealt per collider and not per enemy: 100 - 2 × 25 = 50 here, against 75 for the
    // enemy with a single collider.
    twice->gameObject().AddComponent<SphereCollider>();
    ShootingAi* once = range.Enemy({2, 0, 0});
    ShootingAi* outOfReach = range.Enemy({0, 0, -6});
    // A body without ShootingAi is only pushed.
    auto* crate =
        range.Box("Crate", "Untagged", {-2, 0, 0})->gameObject().AddComponent<Rigidbody>();
    crate->useGravity = false;
    CustomProjectiles* p = range.Live();
    range.w.Frames(1);
    p->Explode();
    // The second call must do nothing. If it dealt damage again, the two enemies would end at 0
    // and 50 instead of 50 and 75.
    p->Explode();
    range.w.Frames(2);
    EXPECT_EQ(twice->health, 50);
    EXPECT_EQ(once->health, 75);
    EXPECT_EQ(outOfReach->health, 100);
    EXPECT_LT(crate->velocity().x, -0.1f) << "pushed away from the blast";
}

TEST(CustomProjectiles, TheExplodedProjectileIsHiddenThenRemovedAfterAShortWhile) {
    ProjectileRange range;
    GameObject* smoke = range.w.world().CreateTemplate("Smoke");
    range.templ->smokeEffect = smoke;
    CustomProjectiles* p = range.Live({1, 2, 3});
    // A Ref turns false once its object is destroyed, whereas p would dangle after the removal and
    // must not be used then.
    Ref<GameObject> object = &p->gameObject();
    range.w.Frames(1);
    p->Explode();
    // These checks run before another frame, so hiding and both effects happen inside Explode,
    // while the removal is left to a timer.
    EXPECT_FALSE(p->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(p->GetComponent<TrailRenderer>()->emitting);
    EXPECT_EQ(range.Count("Blast"), 1);
    EXPECT_EQ(range.Count("Smoke"), 1);
    range.w.Frames(3);
    EXPECT_TRUE(object) << "still there 0.06 s later";
    range.w.Frames(2);
    EXPECT_FALSE(object) << "gone 0.08 s after the explosion";
}

// One explosion releases (amount + 1) / 2 bullets in whole numbers and leaves the rest in
// sb_amount. With 5, three are released and two are left.
TEST(CustomProjectiles, AnAmountOfSecondBulletsReleasesHalfRoundedUpNearTheBlast) {
    struct Case {
        int amount, released, left;
    } cases[] = {{1, 1, 0}, {2, 1, 1}, {3, 2, 1}, {4, 2, 2}, {5, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        ProjectileRange range;
        CustomProjectiles* bomblet = range.Template<CustomProjectiles>("Bomblet");
        range.templ->secondBullet = &bomblet->gameObject();
        range.templ->sb_amount = c.amount;
        range.templ->sb_upwardForce = 5.0f;
        CustomProjectiles* p = range.Live({4, 5, 6});
        range.w.Frames(1);
        p->Explode();
        EXPECT_EQ(p->sb_amount, c.left);
        int released = 0;
        // No frame has run since the explosion, so positions and velocities are still those of the
        // release. The released bullets are found among the roots by their clone name, which
        // passes over the blast and the projectile.
        for (GameObject* root : range.w.world().roots()) {
            if (root->name() != "Bomblet(Clone)") continue;
            ++released;
            Vector3 offset = root->transform().position() - Vector3(4, 5, 6);
            // The scatter is bounded on each axis separately, so a bullet can be more than 1 unit
            // away along a diagonal.
            for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), 1.0f);
            EXPECT_GT(root->GetComponent<Rigidbody>()->velocity().y, 4.0f) << "thrown upwards";
        }
        EXPECT_EQ(released, c.released);
    }
}

TEST(CustomProjectiles, SlidersSetTheirFieldRoundingHalvesToEven) {
    ProjectileRange range;
    // The setters just write fields, so they can be called on the template without spawning
    // anything.
    CustomProjectiles& p = *range.templ;
    struct GravityCase {
        float value;
        // Gravity is on only when the rounded value is exactly 1. A value of 0.5 rounds to the
        // even 0 and stays off, and 2 is off as well.
        bool on;
    } gravity[] = {{1.0f, true}, {0.5f, false}, {2.0f, false}, {0.0f, false}};
    for (const GravityCase& c : gravity) {
        p.SetGravity(c.value);
        EXPECT_EQ(p.useGravity, c.on) << c.value;
    }
    struct WholeCase {
        float value;
        // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where ordinary
        // rounding would give 3 and 4.
        int whole;
    } whole[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}};
    for (const WholeCase& c : whole) {
        p.SetMaxLifetime(c.value);
        p.SetMaxCollisions(c.value);
        p.SetExplosionDamage(c.value);
        // The lifetime is a float field but still receives a whole number, unlike bounciness and
        // explosion range below, which keep their fractions.
        EXPECT_EQ(p.maxLifetime, static_cast<float>(c.whole)) << c.value;
        EXPECT_EQ(p.maxCollisions, c.whole) << c.value;
        EXPECT_EQ(p.explosionDamage, c.whole) << c.value;
    }
    p.SetBounciness(0.7f);
    p.SetExplosionRange(6.5f);
    EXPECT_EQ(p.bounciness, 0.7f);
    EXPECT_EQ(p.explosionRange, 6.5f);
}

TEST(CustomProjectiles, BadSettingsAreReportedAndNothingBreaks) {
    ProjectileRange range;
    range.templ->explosionRange = 0.0f;
    range.templ->maxLifetime = -1.0f;
    // The enemy is placed almost on top of the projectile, so its full health comes from the zero
    // range and not from distance.
    ShootingAi* enemy = range.Enemy({0, 0, 0.5f});
    CustomProjectiles* p = range.Live();
    Ref<GameObject> object = &p->gameObject();
    // A lifetime below 0 is already over when the projectile becomes active. It therefore explodes
    // at once, and 0.2 s leaves ample time for the removal about 0.08 s later.
    range.w.Seconds(0.2);
    EXPECT_TRUE(range.LoggedContaining("maxLifetime must be above 0 (is -1)"));
    EXPECT_TRUE(range.LoggedContaining("explosionRange must be above 0 (is 0)"));
    EXPECT_EQ(enemy->health, 100) << "no reach, no damage";
    EXPECT_FALSE(object) << "a spent projectile still goes away";
}
