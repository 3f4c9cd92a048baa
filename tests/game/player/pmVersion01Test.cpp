// The second profile: a fixed top speed of 20 that is also the cap, and no cap during a
// wall-run, against the first profile on the same course.
#include <gtest/gtest.h>

#include "game/player/playerMovement.h"
#include "game/player/pmVersion01.h"
#include "tests/game/player/PlayerTestRig.h"

using namespace engine;
using game::playerMovement;
using game::pmVersion01;
using player_tests::kWallLayer;
using player_tests::PlayerTestRig;

TEST(pmVersion01, RunningLevelsOffAtTwentyWithoutCreep) {
    PlayerTestRig rig;
    rig.Floor();
    auto* pm = rig.Player<pmVersion01>({0, 1, 0});
    // Read before any frame has run, so these are the values the profile wakes with.
    EXPECT_FLOAT_EQ(pm->baseSpeed, 20.0f);
    EXPECT_FLOAT_EQ(pm->startBaseSpeed, 20.0f) << "copied from the top speed when created";
    // The player starts above the floor and has to land first, so that the run is measured on the
    // ground.
    ASSERT_TRUE(rig.RunUntil([&] { return pm->grounded; }, 1.0));
    rig.Axis("Vertical", 1);
    // 400 steps at 0.02 s, long enough for any slow growth of baseSpeed to show in the next check.
    rig.w.Seconds(8.0);
    EXPECT_FLOAT_EQ(pm->baseSpeed, 20.0f);
    float h = PlayerTestRig::Horizontal(pm->rb->velocity());
    // The lower bound proves that the run really reaches the cap, so the upper bound is not met
    // just by a slow player.
    EXPECT_GT(h, 19.0f);
    EXPECT_LT(h, 20.0f + 1.9f) << "at most one step's push above the cap";
}

TEST(pmVersion01, WallRunKeepsSpeedAboveTheTopSpeedWhereThePlayerProfileIsCapped) {
    struct Case {
        bool secondProfile;
        bool keepsSpeed;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        PlayerTestRig rig;
        // The wall's near face is at x = 0.8, and it runs from z = -200 to 200, so it does not end
        // during the run.
        rig.Box("WallR", kWallLayer, {1.3f, 5, 0}, {1, 20, 400});
        game::RigidbodyPlayerController* pm =
            c.secondProfile
                ? static_cast<game::RigidbodyPlayerController*>(rig.Player<pmVersion01>({0, 5, 0}))
                : rig.Player<playerMovement>({0, 5, 0});
        // There is no floor here; without gravity the player stays beside the wall.
        pm->rb->useGravity = false;
        ASSERT_TRUE(rig.RunUntil([&] { return pm->isWallRunning; }, 0.2));
        pm->rb->SetVelocity({0, 0, 30});  // as after a dash onto the wall
        // Five steps, 0.1 s, give the speed cap time to act on the 30 if it applies.
        rig.w.Frames(5);
        // The speeds below mean something only if the run has not ended in the meantime.
        ASSERT_TRUE(pm->isWallRunning);
        float h = PlayerTestRig::Horizontal(pm->rb->velocity());
        if (c.keepsSpeed) {
            // 25 lies between the cap of 20 and the starting 30, which leaves room for some loss
            // of speed.
            EXPECT_GT(h, 25.0f) << "not clamped to 20 on the wall";
        } else {
            EXPECT_LE(h, pm->baseSpeed + 1e-3f) << "clamped to the top speed";
        }
    }
}

// Both profiles share the RigidbodyPlayerController base, but a lookup for playerMovement must not
// return this one.
TEST(pmVersion01, IsNotFoundAsThePlayerProfile) {
    PlayerTestRig rig;
    auto* pm = rig.Player<pmVersion01>({0, 5, 0});
    EXPECT_EQ(pm->gameObject().GetComponent<playerMovement>(), nullptr);
}
