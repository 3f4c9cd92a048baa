// The boss monster: death strictly below zero, removal in game time, chase speeds by distance,
// the wander search over a hole, the throw and its interval, and the state's body looks.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/enemies/patrol.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::Vector3;
using game::ShootingAiTut;
using testing_support::EnemyField;

namespace {

// Checks the boss by waking it in an EnemyField, placing the player at a chosen distance and
// reading back its flags, animator state, body colour and spawned clones. Most checks need at
// least one frame after the player moves, because the boss decides during its update, whereas
// TakeDamage shows its effect at once. Delays are tested from both sides, just before and just
// after they end, and twice with the time scale lowered to show that they run in game time.
int CountNamed(engine::World& world, const std::string& name) {
    int count = 0;
    for (engine::GameObject* root : world.roots()) {
        if (root->name() == name + "(Clone)") ++count;
    }
    return count;
}

// MakeBoss does not set this pointer, so use the helper only on a boss that has been woken and has
// run a frame.
engine::Animator& AnimatorOf(ShootingAiTut* boss) {
    return *boss->Animator;
}

}  // namespace

TEST(ShootingAiTut, ZeroHealthIsAliveTheNextHitKillsAndTheBodyGoesThreeSecondsLater) {
    EnemyField f;
    ShootingAiTut* boss = f.MakeBoss({0, 1, 0});
    boss->health = 50;
    f.Wake(boss);
    f.w.Frames(1);
    engine::Ref<engine::GameObject> body = &boss->gameObject();

    // Lands on exactly 0, which still counts as alive; the following hit of 1 takes health to -1
    // and kills.
    boss->TakeDamage(50);
    EXPECT_FLOAT_EQ(boss->health, 0.0f);
    EXPECT_FALSE(boss->isDead);
    EXPECT_EQ(AnimatorOf(boss).state(), "Hit");
    EXPECT_EQ(CountNamed(f.w.world(), "Effect"), 1);  // the hit effect

    boss->TakeDamage(1);
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(AnimatorOf(boss).state(), "Die");
    EXPECT_FLOAT_EQ(boss->agent->speed, 0.0f);
    EXPECT_EQ(CountNamed(f.w.world(), "Effect"), 2);  // and the death effect

    // A paused run (time scale 0.001) holds the removal for a thousandfold time.
    engine::Time::SetTimeScale(0.001f);
    // Four seconds at this scale are 0.004 s of game time. Adding 2.9 gives 2.904, still short of
    // the 3 s removal, and another 0.2 passes it.
    f.w.Seconds(4.0);
    EXPECT_TRUE(body);
    engine::Time::SetTimeScale(1.0f);
    f.w.Seconds(2.9);
    EXPECT_TRUE(body);
    f.w.Seconds(0.2);
    EXPECT_FALSE(body);
}

TEST(ShootingAiTut, HitsOnADeadMonsterRepeatTheDeathAndItStopsItsMover) {
    EnemyField f;
    ShootingAiTut* boss = f.MakeBoss({0, 1, 0});
    auto* mover = boss->gameObject().AddComponent<game::patrol>();
    // At 0 the boss is still alive, so the first hit of 10 is the one that kills it.
    boss->health = 0;
    f.Wake(boss);
    f.w.Frames(1);
    engine::Ref<engine::GameObject> body = &boss->gameObject();
    boss->TakeDamage(10);
    f.w.Seconds(1.0);
    boss->TakeDamage(10);  // a second removal is scheduled; the object goes once
    // The two hits leave two effects in all, so the second one plays the death effect again even
    // though the boss is already dead.
    EXPECT_EQ(CountNamed(f.w.world(), "Effect"), 2);
    EXPECT_FALSE(mover->enabled());
    // Now 3.1 s after the first hit, so the first removal has run. The second is due at 4 s and
    // falls within the next wait.
    f.w.Seconds(2.1);
    EXPECT_FALSE(body);
    f.w.Seconds(1.5);  // the second removal finds nothing left to remove
}

TEST(ShootingAiTut, ChasesAtSeventeenFromFortyFiveUnitsAndElevenNearer) {
    EnemyField f;
    ShootingAiTut* boss = f.MakeBoss({0, 1, 0});
    f.Wake(boss);
    boss->agent->SetIsStopped(true);  // stays where it is measured from
    const struct {
        // 45 itself belongs to the faster speed and 44.9 to the slower. 59 and 21 lie just inside
        // the chase band, between the attack range of 20 and the sight range of 60.
        float distance;
        float speed;
    } cases[] = {{45.0f, 17.0f}, {44.9f, 11.0f}, {59.0f, 17.0f}, {21.0f, 11.0f}};
    for (const auto& c : cases) {
        // The distance is laid out from where the boss stands now, so the cases do not depend on
        // each other.
        const Vector3 here = boss->transform().position();
        f.MovePlayer(here + Vector3{0, 0, c.distance});
        f.w.Frames(1);
        EXPECT_TRUE(boss->playerInSightRange) << c.distance;
        EXPECT_FALSE(boss->playerInAttackRange) << c.distance;
        EXPECT_FLOAT_EQ(boss->agent->speed, c.speed) << c.distance;
        EXPECT_EQ(AnimatorOf(boss).state(), "Run");
        EXPECT_EQ(boss->gameObject().GetComponentInChildren<engine::MeshRenderer>()->material.color,
                  boss->yellow.color);
    }
}

TEST(ShootingAiTut, AWanderPointOverAHoleIsRejectedAndTheSearchRepeatsNextFrame) {
    EnemyField f;
    f.ground->SetLayer(0);  // no ground on the monster's ground layers: every candidate is a hole
    ShootingAiTut* boss = f.MakeBoss({0, 1, 0});
    f.Wake(boss);
    f.w.Frames(3);
    EXPECT_FALSE(boss->walkPointSet);
    EXPECT_FALSE(boss->playerInSightRange);
    f.ground->SetLayer(testing_support::kGroundLayer);
    // One frame is enough: the search has been trying again each frame, and a point within 10
    // units of the centre is well inside the 200 m floor.
    f.w.Frames(1);
    ASSERT_TRUE(boss->walkPointSet);
    const Vector3 here = boss->transform().position();
    // The range applies to x and z separately, so a point may be up to about 14.1 units away on
    // the diagonal.
    EXPECT_LE(std::abs(boss->walkPoint.x - here.x), 10.0f);
    EXPECT_LE(std::abs(boss->walkPoint.z - here.z), 10.0f);
    EXPECT_NEAR(boss->agent->destination().x, boss->walkPoint.x, 0.5f);
    EXPECT_EQ(boss->gameObject().GetComponentInChildren<engine::MeshRenderer>()->material.color,
              boss->green.color);
    EXPECT_EQ(AnimatorOf(boss).state(), "Idle");  // wandering leaves the animation alone
}

TEST(ShootingAiTut, ThrowsOncePerIntervalAlongItsForwardAndAPauseHoldsTheInterval) {
    EnemyField f;
    ShootingAiTut* boss = f.MakeBoss({0, 1, 0});
    f.Wake(boss);
    // Inside the attack range of 20, so the first throw comes on the next frame without waiting
    // out an interval.
    f.MovePlayer({0, 1, 10});
    f.w.Frames(1);
    ASSERT_TRUE(boss->playerInAttackRange);
    EXPECT_TRUE(boss->alreadyAttacked);
    EXPECT_EQ(AnimatorOf(boss).state(), "Attack");
    EXPECT_EQ(boss->gameObject().GetComponentInChildren<engine::MeshRenderer>()->material.color,
              boss->red.color);
    ASSERT_EQ(CountNamed(f.w.world(), "Projectile"), 1);
    engine::GameObject* thrown = nullptr;
    for (engine::GameObject* root : f.w.world().roots()) {
        if (root->name() == "Projectile(Clone)") thrown = root;
    }
    Vector3 velocity = thrown->GetComponent<engine::Rigidbody>()->velocity();
    Vector3 expected = boss->transform().forward() * 50.0f;
    EXPECT_NEAR(velocity.z, expected.z, 1e-3f);
    // The length is checked as well as z, so a sideways or upward part added to the throw would
    // show.
    EXPECT_NEAR(glm::length(velocity), 50.0f, 1e-3f);

    engine::Time::SetTimeScale(0.001f);
    // Counts as only 0.003 s of the 2 s interval. The next 1.9 s bring it to 1.903, with no new
    // throw, and 0.2 more complete it.
    f.w.Seconds(3.0);
    EXPECT_TRUE(boss->alreadyAttacked);
    EXPECT_EQ(CountNamed(f.w.world(), "Projectile"), 1);
    engine::Time::SetTimeScale(1.0f);
    f.w.Seconds(1.9);
    EXPECT_EQ(CountNamed(f.w.world(), "Projectile"), 1);
    f.w.Seconds(0.2);
    EXPECT_EQ(CountNamed(f.w.world(), "Projectile"), 2);
}

TEST(ShootingAiTut, AMissingAgentIsReportedOnceAndOtherEnemiesCarryOn) {
    EnemyField f;
    ShootingAiTut* broken = f.MakeBoss({-30, 1, 0}, "BossWithoutAgent");
    ShootingAiTut* sound = f.MakeBoss({30, 1, 0});
    engine::Destroy(broken->gameObject().GetComponent<engine::NavMeshAgent>());
    // Lets the agent's removal finish while both bosses are still asleep, so the broken one wakes
    // without it.
    f.w.Frames(1);
    f.Wake(broken);
    f.Wake(sound);
    f.w.Frames(5);
    int lines = 0;
    for (const std::string& line : f.w.LogTexts()) {
        if (line.find("agent is not set") != std::string::npos) ++lines;
    }
    // Five frames but one line: the missing agent is not reported again on each update.
    EXPECT_EQ(lines, 1);
    // The second boss picked a wander point, so the broken one did not stop the others from
    // updating.
    EXPECT_TRUE(sound->walkPointSet);
}
