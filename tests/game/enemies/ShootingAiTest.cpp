// The armed humanoid: its three states from the two sphere tests, the gun pose that goes with
// each, the animator's bools, and death with its removal.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::Vector3;
using game::ShootingAi;
using testing_support::EnemyField;

namespace {

// Counts the removals of the object it sits on.
class RemovalProbe : public engine::Component {
public:
    static inline int removed = 0;
    void OnDestroy() override { ++removed; }
};

struct Shown {
    bool walking, running, shooting;
};

Shown Poses(ShootingAi* ai) {
    return {ai->gunWalking->activeSelf(), ai->gunRunning->activeSelf(),
            ai->gunShooting->activeSelf()};
}

}  // namespace

TEST(ShootingAi, EachStateShowsItsOwnGunPoseAndAnimatorBool) {
    EnemyField f;
    ShootingAi* ai = f.MakeSoldier({0, 0.9f, 0});
    f.Wake(ai);
    const struct {
        float distance;
        bool patroling, chasing, attacking;
    } steps[] = {
        {10.0f, false, false, true},  // in attack range: only the shooting pose
        {25.0f, false, true,
         false},  // out of it but in sight: the shooting pose goes, running shows
        {70.0f, true, false, false},  // out of sight: wandering
        {12.0f, false, false, true},
    };
    for (const auto& s : steps) {
        f.MovePlayer(ai->transform().position() + Vector3{0, 0, s.distance});
        f.w.Frames(1);
        EXPECT_EQ(ai->isPatroling, s.patroling) << s.distance;
        EXPECT_EQ(ai->isChasing, s.chasing) << s.distance;
        EXPECT_EQ(ai->isAttacking, s.attacking) << s.distance;
        Shown shown = Poses(ai);
        EXPECT_EQ(shown.walking, s.patroling) << s.distance;
        EXPECT_EQ(shown.running, s.chasing) << s.distance;
        EXPECT_EQ(shown.shooting, s.attacking) << s.distance;
        EXPECT_EQ(ai->animator->GetBool("shooting"), s.attacking);
        EXPECT_EQ(ai->animator->GetBool("running"), s.chasing);
        EXPECT_EQ(ai->animator->GetBool("walking"), s.patroling);
    }
}

TEST(ShootingAi, ABlockingObjectKeepsItWanderingEvenWithThePlayerClose) {
    EnemyField f;
    ShootingAi* ai = f.MakeSoldier({0, 0.9f, 0});
    ai->blockingObject = true;
    f.Wake(ai);
    f.MovePlayer({0, 1, 5});
    f.w.Frames(2);
    EXPECT_TRUE(ai->isPatroling);
    EXPECT_FALSE(ai->isAttacking);
    EXPECT_TRUE(ai->walkPointSet);
}

TEST(ShootingAi, AttackingFacesThePlayerAtOnceAndChasingWalksAtIt) {
    EnemyField f;
    ShootingAi* ai = f.MakeSoldier({0, 0.9f, 0});
    f.Wake(ai);
    f.MovePlayer({10, 0.9f, 0});
    f.w.Frames(1);
    EXPECT_NEAR(ai->transform().forward().x, 1.0f, 1e-3f);
    f.MovePlayer({-30, 0.9f, 0});
    f.w.Frames(1);
    EXPECT_TRUE(ai->isChasing);
    EXPECT_NEAR(ai->agent->destination().x, -30.0f, 0.5f);
}

TEST(ShootingAi, DiesAtExactlyZeroAndAHitOnTheDeadSchedulesAnotherRemovalButItGoesOnce) {
    EnemyField f;
    ShootingAi* ai = f.MakeSoldier({0, 0.9f, 0});
    ai->health = 10;
    ai->gameObject().AddComponent<RemovalProbe>();
    RemovalProbe::removed = 0;
    f.Wake(ai);
    f.MovePlayer({0, 1, 10});
    f.w.Frames(1);
    engine::Ref<engine::GameObject> body = &ai->gameObject();

    ai->TakeDamage(9);
    EXPECT_FALSE(ai->isDead);  // one point left still stands
    ai->TakeDamage(1);
    EXPECT_EQ(ai->health, 0);
    EXPECT_TRUE(ai->isDead);  // spent health is death, not a soldier fighting on at 0
    EXPECT_FALSE(ai->isAttacking || ai->isChasing || ai->isPatroling);
    f.w.Frames(1);
    EXPECT_TRUE(ai->animator->GetBool("dead"));
    EXPECT_FALSE(Poses(ai).shooting);
    const Vector3 where = ai->transform().position();
    f.MovePlayer({0, 1, 30});
    f.w.Frames(5);
    EXPECT_FALSE(ai->isChasing);  // the dead decide nothing
    EXPECT_NEAR(ai->transform().position().x, where.x, 1e-3f);

    f.w.Seconds(1.0);
    ai->TakeDamage(5);
    EXPECT_EQ(ai->IsInvoking("Destroyy"), true);
    f.w.Seconds(1.8);
    EXPECT_FALSE(body);
    f.w.Seconds(1.5);
    EXPECT_EQ(RemovalProbe::removed, 1);
}
