// The two bouncing bullets: their surface, their contact counting and limits, the explosion
// that happens once and pushes (or, for the first bullet, only shows an effect).
#include <gtest/gtest.h>

#include "game/weapons/CustomBullet.h"
#include "game/weapons/CustomBulletTutorial.h"
#include "game/weapons/DestroyAfterTime.h"
#include "tests/game/weapons/ProjectileTestRig.h"

using namespace engine;
using game::CustomBullet;
using game::CustomBulletTutorial;
using game::DestroyAfterTime;
using weapon_tests::ProjectileTestRig;

namespace {

// Sets up a shooting range for either bullet type; it relies on both classes sharing the field
// names set here. The three boxes stand 10 units from the origin, well outside the blast range of
// 3, because the tests hand them to Touch directly instead of flying the bullet into them.
template <class Bullet>
struct BulletRange : ProjectileTestRig {
    BulletRange() {
        blast = w.world().CreateTemplate("Blast");
        blast->AddComponent<DestroyAfterTime>()->timer = 0.5f;
        // These are shared defaults. A test that needs another value changes templ before it calls
        // Spawn, so that the copy starts out with it.
        templ = Template<Bullet>("Shell", [this](Bullet& b) {
            b.explosion = blast;
            b.explosionRange = 3.0f;
            b.maxCollisions = 2;
            b.bounciness = 0.6f;
            b.useGravity = false;
            b.whatIsEnemies = kAllLayers;
        });
        wall = Box("Wall", "Untagged", {0, 0, 10});
        other = Box("Other", "Bullet", {0, 0, -10});
        enemy = Box("Target", "Enemy", {10, 0, 0});
    }
    GameObject* blast = nullptr;
    Bullet* templ = nullptr;
    BoxCollider* wall = nullptr;
    BoxCollider* other = nullptr;
    BoxCollider* enemy = nullptr;
};

template <class Bullet>
class BothBullets : public ::testing::Test {};
using BulletTypes = ::testing::Types<CustomBullet, CustomBulletTutorial>;
// Each TYPED_TEST below runs once per type in BulletTypes, with TypeParam as the bullet class.
TYPED_TEST_SUITE(BothBullets, BulletTypes);

}  // namespace

TYPED_TEST(BothBullets, SetUpGivesTheSphereABouncySurfaceAndTheBodyItsGravity) {
    BulletRange<TypeParam> range;
    TypeParam* shell = range.Spawn(*range.templ);
    range.w.Frames(1);
    // The word template is required because the type of shell depends on TypeParam; without it the
    // compiler would read the < as a comparison.
    const PhysicMaterial& m = shell->template GetComponent<SphereCollider>()->material;
    EXPECT_FLOAT_EQ(m.bounciness, 0.6f);
    EXPECT_EQ(m.frictionCombine, PhysicMaterialCombine::Minimum);
    EXPECT_EQ(m.bounceCombine, PhysicMaterialCombine::Maximum);
    EXPECT_FLOAT_EQ(shell->physics_mat.bounciness, 0.6f);
    EXPECT_FALSE(shell->rb->useGravity);
}

TYPED_TEST(BothBullets, BulletContactsNeverCountAndTheLimitDiffersByOne) {
    // The custom bullet goes off beyond its limit, the first bullet at it.
    const int explodingContact = std::is_same_v<TypeParam, CustomBullet> ? 3 : 2;
    BulletRange<TypeParam> range;
    TypeParam* shell = range.Spawn(*range.templ);
    range.w.Frames(1);
    // Five contacts would exceed the limit of 2 for both types, so a bullet that counted them
    // would also fail the Blast checks below.
    for (int i = 0; i < 5; ++i) ProjectileTestRig::Touch(*shell, *range.other);
    EXPECT_EQ(shell->collisions, 0);
    // The frame runs before each touch, so every pass proves that the contacts so far were not
    // enough. For CustomBullet, two contacts survive a frame and the third sets it off;
    // CustomBulletTutorial survives one and goes off on the second.
    for (int contact = 1; contact <= explodingContact; ++contact) {
        range.w.Frames(1);
        EXPECT_EQ(range.Count("Blast"), 0) << "before contact " << contact;
        ProjectileTestRig::Touch(*shell, *range.wall);
    }
    range.w.Frames(1);
    EXPECT_EQ(range.Count("Blast"), 1) << "in the frame after contact " << explodingContact;
}

TYPED_TEST(BothBullets, TouchingAnEnemyAndRunningOutOfTimeTogetherExplodesOnce) {
    BulletRange<TypeParam> range;
    // At 0.02 s a frame the lifetime runs out in the second frame, the same one that follows the
    // first enemy touch. The later touches reach a bullet that has already gone off.
    range.templ->maxLifetime = 0.03f;
    TypeParam* shell = range.Spawn(*range.templ);
    range.w.Frames(1);
    ProjectileTestRig::Touch(*shell, *range.enemy);
    range.w.Frames(1);
    ProjectileTestRig::Touch(*shell, *range.enemy);
    ProjectileTestRig::Touch(*shell, *range.wall);
    range.w.Frames(1);
    EXPECT_EQ(range.Count("Blast"), 1);
    range.w.Seconds(0.1);
    EXPECT_EQ(range.Count("Shell"), 0) << "removed 0.05 s after the explosion";
    // Together with the 0.1 s above, this outlasts the 0.5 s timer on the blast.
    range.w.Seconds(0.5);
    EXPECT_EQ(range.Count("Blast"), 0) << "the effect removes itself";
}

// One crate lies 2 units away, inside the range of 3, and the other 8 units away, outside it. The
// near one also carries a ShootingAi, so that damage would show as a health below 100.
TEST(CustomBullet, ItsExplosionPushesBodiesInRangeButDoesNoDamage) {
    BulletRange<CustomBullet> range;
    range.templ->explosionForce = 500.0f;
    range.templ->explosionDamage = 50;
    Rigidbody* near =
        range.Box("Crate", "Enemy", {0, 0, 2})->gameObject().AddComponent<Rigidbody>();
    near->useGravity = false;
    auto* enemy = near->gameObject().AddComponent<game::ShootingAi>();
    Rigidbody* far = range.Box("Crate", "Enemy", {0, 0, 8})->gameObject().AddComponent<Rigidbody>();
    far->useGravity = false;
    CustomBullet* shell = range.Spawn(*range.templ);
    range.w.Frames(1);
    shell->Explode();
    // The push shows in the velocity after the physics has stepped, so frames must pass before it
    // is read.
    range.w.Frames(2);
    EXPECT_GT(near->velocity().z, 0.1f) << "pushed away from the blast";
    EXPECT_EQ(far->velocity(), Vector3(0.0f));
    EXPECT_EQ(enemy->health, 100);
}

TEST(CustomBulletTutorial, ItsExplosionOnlyShowsTheEffectAndLogsItsSteps) {
    BulletRange<CustomBulletTutorial> range;
    Rigidbody* near =
        range.Box("Crate", "Enemy", {0, 0, 2})->gameObject().AddComponent<Rigidbody>();
    near->useGravity = false;
    // This bullet goes off at its limit, so with a limit of 0 it needs no contact.
    range.templ->maxCollisions = 0;
    range.Spawn(*range.templ);
    range.w.Frames(1);
    EXPECT_EQ(range.Count("Blast"), 1) << "a limit of 0 goes off in the first frame";
    EXPECT_EQ(range.Logged("1"), 1);
    EXPECT_EQ(range.Logged("2"), 1);
    range.w.Frames(2);
    // The crate is 2 units away, within the range of 3, so its rest shows that no force was
    // applied and not that it was out of reach.
    EXPECT_EQ(near->velocity(), Vector3(0.0f));
}
