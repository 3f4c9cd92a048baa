// The enemies' weapons and what they do to the run: the enemy projectile against the train
// and the on-foot player, the humanoid's gun and its magazine, the monster's mover and its
// spit, the boss bar, and the two spawners.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyGun.h"
#include "game/enemies/EnemyHP.h"
#include "game/enemies/EnemyProjectileBullet.h"
#include "game/enemies/EnemySpawn.h"
#include "game/enemies/SimpleSpawner.h"
#include "game/enemies/patrol.h"
#include "game/player/playerMovement.h"
#include "kits/fpskit/FPSPlayer.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/run/RunFixture.h"

using engine::Vector3;
using testing_support::EnemyField;

namespace {

// Exercises the weapons, the boss bar and the spawners by setting up a small world, letting time
// run and counting what appeared or was lost. Bullet hits are made by calling OnTriggerEnter
// directly, so they need no flight or physics contact, while guns, movers and spawners are driven
// by frames and seconds. CountNamed finds spawned objects by their "(Clone)" suffix among the
// roots and skips those already destroyed. Objects that may vanish during a test are held through
// engine::Ref, which turns false once its target is gone.
int CountNamed(engine::World& world, const std::string& name) {
    int count = 0;
    for (engine::GameObject* root : world.roots()) {
        if (root->name() == name + "(Clone)" && !root->destroyed()) ++count;
    }
    return count;
}

game::EnemyProjectileBullet* MakeBullet(testing_support::TestWorld& w) {
    return w.CreateWith<game::EnemyProjectileBullet>("EnemyBullet");
}

}  // namespace

// Each hit takes 5: the train has 5 left after nineteen and 0 after the twentieth, which is where
// the run counts it as lost.
TEST(EnemyProjectileBullet, TheTrainSurvivesNineteenHitsAndIsLostAtTheTwentieth) {
    testing_support::RunFixture run;
    run.w.Frames(2);
    engine::GameObject* body = run.w.Create("TrainBody");
    body->SetTag("TrainCollidier");
    auto* box = body->AddComponent<engine::BoxCollider>();
    for (int hit = 1; hit <= 19; ++hit) {
        game::EnemyProjectileBullet* bullet = MakeBullet(run.w);
        // Taken before the hit, because the bullet pointer must not be used once its object has
        // been removed.
        engine::Ref<engine::GameObject> flying = &bullet->gameObject();
        bullet->OnTriggerEnter(*box);
        // The removal is checked after a frame has passed, not straight after the call.
        run.w.Frames(1);
        EXPECT_FALSE(flying) << hit;
    }
    EXPECT_FLOAT_EQ(run.gm->trainHp->Health, 5.0f);
    EXPECT_FALSE(run.gm->IsHpZero);
    MakeBullet(run.w)->OnTriggerEnter(*box);
    run.w.Frames(1);
    EXPECT_FLOAT_EQ(run.gm->trainHp->Health, 0.0f);
    EXPECT_TRUE(run.gm->IsHpZero);
    EXPECT_TRUE(run.gm->FADEIN->activeSelf());
}

TEST(EnemyProjectileBullet, HurtsThePlayerThroughTheKitAndIsRemovedEvenWithoutIt) {
    testing_support::TestWorld w;
    engine::GameObject* player = w.Create("PlayerObj");
    player->SetTag("Player");
    auto* kitPlayer = player->AddComponent<fpskit::FPSPlayer>();
    auto* playerBody = player->AddComponent<engine::SphereCollider>();
    engine::GameObject* decoy = w.Create("Decoy");
    decoy->SetTag("Player");
    auto* decoyBody = decoy->AddComponent<engine::SphereCollider>();
    engine::GameObject* rock = w.Create("Rock");
    auto* rockBody = rock->AddComponent<engine::SphereCollider>();

    // The cases share one kitPlayer and its hit points add up, so the case that hurts comes last.
    // An untagged rock leaves the bullet flying; a "Player" tag without the kit component uses it
    // up harmlessly; the real player drops from 100 to 95.
    const struct {
        engine::Collider* touched;
        bool removed;
        float hitPoints;
    } cases[] = {{rockBody, false, 100.0f}, {decoyBody, true, 100.0f}, {playerBody, true, 95.0f}};
    for (const auto& c : cases) {
        game::EnemyProjectileBullet* bullet = MakeBullet(w);
        engine::Ref<engine::GameObject> flying = &bullet->gameObject();
        bullet->OnTriggerEnter(*c.touched);
        w.Frames(1);
        EXPECT_EQ(!flying, c.removed) << c.touched->gameObject().name();
        EXPECT_FLOAT_EQ(kitPlayer->hitPoints, c.hitPoints) << c.touched->gameObject().name();
    }
}

TEST(EnemyGun, AMagazineOfThreeWithoutAReloadFiresThreeShotsAndAReloadRefillsIt) {
    EnemyField f;
    game::ShootingAi* ai = f.MakeSoldier({0, 0.9f, 0});
    f.player->AddComponent<game::playerMovement>();
    auto* kitPlayer = f.player->AddComponent<fpskit::FPSPlayer>();
    engine::GameObject* flash = f.w.world().CreateTemplate("Flash");
    auto* gun = f.w.CreateWith<game::EnemyGun>("Gun", &ai->gameObject());
    // The gun hangs under the sleeping soldier, so its fields can be filled in before Wake starts
    // both.
    gun->magazineSize = 3;
    gun->timeBetweenShooting = 0.2f;
    gun->range = 50;
    gun->damage = 2;
    gun->reloadTime = 1.0f;
    gun->enemy = &ai->transform();
    gun->attackPos = &gun->transform();
    gun->muzzleFlash = flash;
    gun->whatIsPlayer = 1 << testing_support::kPlayerLayer;
    f.MovePlayer({0, 0.9f, 10});
    f.Wake(ai);
    // Three shots 0.2 s apart take well under a second; the rest of the 3 s shows that an empty
    // magazine does not refill by itself.
    f.w.Seconds(3.0);
    EXPECT_TRUE(gun->shooting);
    EXPECT_EQ(gun->bulletsLeft, 0);
    EXPECT_EQ(CountNamed(f.w.world(), "Flash"), 3);
    EXPECT_TRUE(f.w.Logged("PlayerObj"));
    // Three hits of 2 points each: 100 - 6 = 94.
    EXPECT_FLOAT_EQ(kitPlayer->hitPoints, 94.0f);

    // The reload lasts 1.0 s, so the checks sit on either side of it, at 0.9 s and 1.1 s. The last
    // one asks for at least four flashes because the exact frame of the first new shot does not
    // matter.
    gun->Reload();
    f.w.Seconds(0.9);
    EXPECT_EQ(CountNamed(f.w.world(), "Flash"), 3);  // no shots while reloading
    f.w.Seconds(0.2);
    EXPECT_GE(CountNamed(f.w.world(), "Flash"), 4);
}

TEST(EnemyGun, HoldsFireWhileItsOwnerIsNotAttacking) {
    EnemyField f;
    game::ShootingAi* ai = f.MakeSoldier({0, 0.9f, 0});
    auto* gun = f.w.CreateWith<game::EnemyGun>("Gun", &ai->gameObject());
    gun->magazineSize = 3;
    gun->enemy = &ai->transform();
    f.MovePlayer({0, 0.9f, 30});  // in sight, out of attack range: chasing
    f.Wake(ai);
    f.w.Frames(10);
    EXPECT_FALSE(gun->shooting);
    // The test never sets bulletsLeft, so 3 also shows that the gun filled its magazine from
    // magazineSize when it started.
    EXPECT_EQ(gun->bulletsLeft, 3);
}

TEST(patrol, AttacksWithinStoppingDistancePlusTenEvenWhileWalking) {
    EnemyField f;
    engine::GameObject* monster = f.w.Create("Monster");
    monster->SetActive(false);
    monster->transform().SetPosition({0, 0, 0});
    auto* agent = monster->AddComponent<engine::NavMeshAgent>();
    agent->stoppingDistance = 2;
    agent->speed = 4;
    auto* mover = monster->AddComponent<game::patrol>();
    engine::GameObject* model = f.w.Create("Model", monster);
    model->AddComponent<engine::Animator>()->states = {{"Idle"}, {"Walk"}};
    engine::GameObject* spit = f.w.Create("SpitPoint", monster);
    // One unit behind the monster, so the line from here through the monster points along +z,
    // towards the target.
    spit->transform().SetLocalPosition({0, 0, -1});
    mover->spawnBulletPosition = &spit->transform();
    mover->projectileAttack = f.projectile;
    // Far longer than the test runs, so one attack can happen and the count of one projectile
    // below is exact.
    mover->timeBetweenAttacks = 100;
    engine::GameObject* target = f.w.Create("Target");
    target->transform().SetPosition({0, 0, 20});
    mover->points = {&target->transform()};
    // Activated only now, with points, spit position and projectile in place.
    monster->SetActive(true);

    f.w.Frames(2);
    EXPECT_EQ(model->GetComponent<engine::Animator>()->state(), "Walk");
    EXPECT_FALSE(mover->alreadyAttacked);  // 20 m out: beyond 2 + 10
    EXPECT_FALSE(agent->autoBraking);
    EXPECT_EQ(game::patrol::instance.get(), mover);
    while (agent->remainingDistance() >= 12.0f) f.w.Frames(1);
    // The loop ends as soon as the distance falls below 2 + 10 = 12; one more frame gives the
    // mover a turn to see that distance.
    f.w.Frames(1);
    EXPECT_TRUE(mover->alreadyAttacked);
    EXPECT_GT(agent->remainingDistance(), 2.0f);  // still walking
    EXPECT_EQ(CountNamed(f.w.world(), "Projectile"), 1);
    // The spit leaves along the line from the spit point through the monster, at its target.
    engine::GameObject* thrown = nullptr;
    for (engine::GameObject* root : f.w.world().roots()) {
        if (root->name() == "Projectile(Clone)") thrown = root;
    }
    EXPECT_NEAR(thrown->transform().forward().z, 1.0f, 1e-2f);
}

TEST(patrol, WithNoPointsItNeitherWalksNorAttacks) {
    EnemyField f;
    engine::GameObject* monster = f.w.Create("Monster");
    monster->AddComponent<engine::NavMeshAgent>();
    auto* mover = monster->AddComponent<game::patrol>();
    // With a projectile set, the missing attack can only be put down to the empty list of points.
    mover->projectileAttack = f.projectile;
    f.w.Create("Model", monster)->AddComponent<engine::Animator>()->states = {{"Idle"}, {"Walk"}};
    f.w.Frames(10);
    EXPECT_FALSE(mover->alreadyAttacked);
    EXPECT_FALSE(mover->agent->hasPath());
}

// Against a maximum of 1000, a hit of 250 leaves 750 and a fill of 0.75. A hit of 1000 lands on
// exactly 0 and removes the bar. A hit of 1001 jumps past 0 to -1, so the bar stays, with its fill
// held at 0 instead of going negative.
TEST(EnemyHP, FollowsTheBossAndGoesAtExactlyZeroButStaysEmptyBelowIt) {
    EnemyField f;
    const struct {
        float hit;
        bool barLeft;
        float fill;
    } cases[] = {{250.0f, true, 0.75f}, {1000.0f, false, 0.0f}, {1001.0f, true, 0.0f}};
    for (const auto& c : cases) {
        game::ShootingAiTut* boss = f.MakeBoss({0, 1, 0});
        // Set before Wake, since the bar takes its maximum from the boss's health at the start.
        boss->health = 1000;
        engine::GameObject* bar = f.w.Create("BossBar");
        auto* hp = bar->AddComponent<game::EnemyHP>();
        hp->ShootingAiTut = boss;
        hp->fill = f.w.CreateWith<engine::Image>("Fill", bar);
        f.Wake(boss);
        f.w.Frames(1);
        EXPECT_FLOAT_EQ(hp->maxhealth, 1000.0f);
        EXPECT_FLOAT_EQ(hp->fill->fillAmount(), 1.0f);
        engine::Ref<engine::GameObject> shown = bar;
        // The fill is a child of the bar and goes with it, so it is read below only when the bar
        // is expected to remain.
        engine::Ref<engine::Image> fill = hp->fill;
        boss->TakeDamage(c.hit);
        f.w.Frames(1);
        EXPECT_EQ(static_cast<bool>(shown), c.barLeft) << c.hit;
        if (c.barLeft) {
            EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.hit;
        }
        // Boss and bar are cleared away so that the next case starts with a fresh pair; the bar
        // may already be gone.
        engine::Destroy(&boss->gameObject());
        if (shown) engine::Destroy(bar);
        f.w.Frames(1);
    }
}

TEST(SimpleSpawner, SpawnsItsAmountAtItsPlacesAndNothingAtZero) {
    testing_support::TestWorld w;
    // A fixed seed makes the random delays and places the same on each run.
    engine::Random::Seed(3);
    engine::GameObject* kind = w.world().CreateTemplate("Raider");
    auto* spawner = w.CreateWith<game::SimpleSpawner>("Spawner");
    engine::GameObject* a = w.Create("A");
    a->transform().SetPosition({10, 0, 0});
    engine::GameObject* b = w.Create("B");
    b->transform().SetPosition({-10, 0, 0});
    spawner->ObjectToSpawn = {kind};
    spawner->SpawnPositions = {&a->transform(), &b->transform()};
    spawner->minStartTime = 1;
    spawner->maxStartTime = 2;
    spawner->amount = 0;
    // Longer than the 2 s maximum delay, so it is the zero amount that prevents a spawn. The wait
    // is also used up by then, which is why a single frame is enough for the first spawn once the
    // amount is 3.
    w.Seconds(3);
    EXPECT_EQ(CountNamed(w.world(), "Raider"), 0);
    spawner->amount = 3;
    w.Frames(1);
    EXPECT_EQ(CountNamed(w.world(), "Raider"), 1);
    EXPECT_GE(spawner->timeBetween, 1.0f);
    EXPECT_LE(spawner->timeBetween, 2.0f);
    // The two remaining spawns need at most 2 s each, so 10 s leaves room to show that no fourth
    // one follows.
    w.Seconds(10);
    EXPECT_EQ(CountNamed(w.world(), "Raider"), 3);
    EXPECT_EQ(spawner->amount, 0);
    for (engine::GameObject* root : w.world().roots()) {
        if (root->name() == "Raider(Clone)") {
            // Both places are 10 from the origin on x, so the absolute value accepts either.
            EXPECT_FLOAT_EQ(std::abs(root->transform().position().x), 10.0f);
        }
    }
}

TEST(EnemySpawn, KeepsOneEnemyAtItsPlaceAndRefillsItFiveSecondsAfterItIsGone) {
    testing_support::TestWorld w;
    engine::GameObject* kind = w.world().CreateTemplate("Guard");
    auto* spawner = w.CreateWith<game::EnemySpawn>("Post");
    spawner->transform().SetPosition({5, 0, 5});
    spawner->EnemyToSpawn = {kind};
    w.Frames(1);
    ASSERT_TRUE(spawner->TempEnemy);
    EXPECT_EQ(spawner->TempEnemy->transform().parent(), &spawner->transform());
    EXPECT_FLOAT_EQ(spawner->TempEnemy->transform().position().x, 5.0f);
    engine::Destroy(spawner->TempEnemy.get());
    // Gives the removal time to take effect and the spawner time to notice the empty place.
    w.Frames(2);
    EXPECT_TRUE(spawner->IsNotEnemy);
    // Together with the two frames this stays just short of the 5 s delay; the next 0.2 s crosses
    // it.
    w.Seconds(4.9);
    EXPECT_FALSE(spawner->TempEnemy);
    w.Seconds(0.2);
    EXPECT_TRUE(spawner->TempEnemy);
    EXPECT_FALSE(spawner->IsNotEnemy);
    // One child means that the wait produced a single replacement.
    EXPECT_EQ(spawner->transform().childCount(), 1);
}
