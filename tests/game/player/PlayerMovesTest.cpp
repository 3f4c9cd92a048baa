// The advanced moves on real physics: wall probes and air jumps, the wall-run and its
// pushes, the wall jump, the ladder, the double-tap dash, the projectile pull and energy.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/OnlyWallRun.h"
#include "game/player/playerMovement.h"
#include "tests/game/player/PlayerTestRig.h"

using namespace engine;
using game::playerMovement;
using player_tests::kLadderLayer;
using player_tests::kWallLayer;
using player_tests::PlayerTestRig;
using touch::KeyCode;

namespace {

// A floating player (no gravity, no floor) with walls on the chosen sides, 0.8 from its centre.
playerMovement* BetweenWalls(PlayerTestRig& rig, bool left, bool right,
                             const std::function<void(playerMovement&)>& tune = {}) {
    // The box is 1 wide and centred on 1.3, which puts its near face at 0.8. Its length of 200
    // along z keeps a wall-run from reaching the end during a test.
    if (right) rig.Box("WallR", kWallLayer, {1.3f, 5, 0}, {1, 20, 200});
    if (left) rig.Box("WallL", kWallLayer, {-1.3f, 5, 0}, {1, 20, 200});
    auto* pm = rig.Player<playerMovement>({0, 5, 0}, tune);
    // Gravity goes off so that vertical speed comes from the moves under test and not from
    // falling.
    pm->rb->useGravity = false;
    return pm;
}

}  // namespace

TEST(PlayerMoves, LeftWallTopsUpAirJumpsRightWallOnlyWhenAllowed) {
    struct Case {
        bool left, right, resetOnWall;
        int expected;
    } cases[] = {
        {true, false, false, 1},
        {false, true, false, 0},
        {false, true, true, 1},
        {false, false, true, 0},
    };
    for (const Case& c : cases) {
        PlayerTestRig rig;
        auto* pm = BetweenWalls(rig, c.left, c.right, [&](playerMovement& p) {
            p.resetDoubleJumpsOnWall = c.resetOnWall;
        });
        // Emptied first, so any jump found afterwards was granted by the wall. The last case
        // leaves out both walls and shows that the setting alone grants nothing.
        pm->doubleJumpsLeft = 0;
        rig.w.Frames(2);
        EXPECT_EQ(pm->isWallLeft, c.left);
        EXPECT_EQ(pm->isWallRight, c.right);
        EXPECT_EQ(pm->doubleJumpsLeft, c.expected)
            << "left " << c.left << " right " << c.right << " reset " << c.resetOnWall;
    }
}

TEST(PlayerMoves, WallRunStartsInTheAirBesideAWallAndEndsWhenTheWallDoes) {
    PlayerTestRig rig;
    rig.Box("WallR", kWallLayer, {1.3f, 5, 10}, {1, 20, 20});  // z from 0 to 20
    auto* pm = rig.Player<playerMovement>({0, 5, 5});
    pm->rb->useGravity = false;
    rig.w.Frames(3);
    EXPECT_TRUE(pm->isWallRunning);
    EXPECT_TRUE(rig.w.Logged("StartWallrun"));
    EXPECT_GT(pm->elapsedWallTime, 0.0f);

    // Past the end of the wall at z 20 with nothing beside the body, so the run has to end on its
    // own.
    pm->rb->SetPosition({0, 5, 30});
    rig.w.Frames(1);
    EXPECT_FALSE(pm->isWallRunning);
    // Ending a run and re-arming take separate frames: the frame that stops the run clears the
    // flag, and the next one without a wall sets it again.
    EXPECT_FALSE(pm->readyToWallrun);
    EXPECT_EQ(pm->elapsedWallTime, 0.0f);
    EXPECT_TRUE(rig.w.Logged("StopWallrun"));
    rig.w.Frames(1);
    EXPECT_TRUE(pm->readyToWallrun) << "a frame without walls re-arms";
}

TEST(PlayerMoves, WallRunAboveMaxWallSpeedAddsOnlyTheUpwardPush) {
    struct Case {
        float speed;
        bool pushedAlong;
    } cases[] = {{8.0f, true}, {14.0f, false}};  // maxWallSpeed 12
    for (const Case& c : cases) {
        PlayerTestRig rig;
        auto* pm = BetweenWalls(rig, false, true);
        pm->rb->SetVelocity({0, 0, c.speed});
        // Lets the wall be found and the run begin before the first reading, so the difference
        // below holds only the pushes of a run in progress.
        rig.w.Frames(2);
        ASSERT_TRUE(pm->isWallRunning);
        Vector3 before = pm->rb->velocity();
        rig.w.Frames(5);
        Vector3 after = pm->rb->velocity();
        EXPECT_GT(after.y, before.y) << c.speed << ": the upward push always applies";
        if (c.pushedAlong) {
            EXPECT_GT(after.z, before.z + 0.5f) << c.speed;
            EXPECT_GT(after.x, before.x) << c.speed << ": pressed towards the right wall";
        } else {
            // At 14, above the limit of 12, neither the forward push nor the press towards the
            // wall may act, so both components stay as they were.
            EXPECT_NEAR(after.z, before.z, 1e-3) << c.speed;
            EXPECT_NEAR(after.x, before.x, 1e-3) << c.speed;
        }
    }
}

TEST(PlayerMoves, EnergyDrainsWhileWallRunningWithoutStoppingItThenRegains) {
    PlayerTestRig rig;
    rig.Box("WallR", kWallLayer, {1.3f, 5, 0}, {1, 20, 200});
    // 3 units at a drain of 15 a second are gone after about 0.2 s, so most of the second that
    // follows is run on empty.
    auto* pm = rig.Player<playerMovement>({0, 5, 0}, [](playerMovement& p) { p.energy = 3.0f; });
    pm->rb->useGravity = false;
    rig.w.Seconds(1.0);
    EXPECT_TRUE(pm->isWallRunning) << "no energy, still running";
    EXPECT_LE(pm->energy, 0.0f);
    EXPECT_GT(pm->energy, -1.0f) << "passes 0 by one frame at most";

    pm->rb->SetPosition({-20, 5, 0});
    rig.w.Seconds(2.0);
    EXPECT_FALSE(pm->isWallRunning);
    // Starts from just below 0 and gains for 2 s at 10 a second, which gives about 20; the
    // tolerance takes in the small overshoot below zero.
    EXPECT_NEAR(pm->energy, 20.0f, 1.0f) << "10 a second once off the wall";
}

TEST(PlayerMoves, CameraRollsTowardsTheWallAndBackWhenItIsGone) {
    // Frames of 1/60 s make one roll step 2 * 15 / 60 = 0.5 degrees, the amount by which the tilt
    // may pass 15 or miss 0 in the checks below.
    PlayerTestRig rig(1.0 / 60.0);
    rig.Box("WallR", kWallLayer, {1.3f, 5, 0}, {1, 40, 400});
    auto* pm = rig.Player<playerMovement>({0, 5, 0});
    pm->rb->useGravity = false;
    rig.w.Seconds(1.0);
    EXPECT_GE(pm->wallRunCameraTilt, 15.0f);
    EXPECT_LT(pm->wallRunCameraTilt, 15.0f + 2 * 15.0f / 60.0f + 1e-3f);
    EXPECT_NEAR(pm->playerCam->localEulerAngles().z, 15.0f, 1.0f) << "the camera rolls";

    pm->rb->SetPosition({-20, 5, 0});
    rig.w.Seconds(1.0);
    EXPECT_LE(std::fabs(pm->wallRunCameraTilt), 2 * 15.0f / 60.0f + 1e-4f);
}

TEST(PlayerMoves, WallJumpFromALeftWallWithDHeldKicksRightAndDown) {
    PlayerTestRig rig;
    auto* pm = BetweenWalls(rig, true, false);
    pm->wallJumpsLeft = 1;  // as granted by the last landing
    rig.w.Frames(3);
    ASSERT_TRUE(pm->isWallRunning);
    ASSERT_EQ(pm->doubleJumpsLeft, 1) << "the left wall tops up air jumps";
    rig.KeyDown(KeyCode::D);
    // D is held for a frame before the jump, so the controller already sees the key when the press
    // arrives.
    rig.w.Frames(1);
    rig.PressButtonOnce("Jump");
    EXPECT_EQ(pm->wallJumpsLeft, 0);
    EXPECT_EQ(pm->doubleJumpsLeft, 1) << "a wall jump uses no air jump";
    // The kick is applied as a force, so a further frame lets physics turn it into velocity before
    // it is read.
    rig.w.Frames(1);
    Vector3 v = pm->rb->velocity();
    EXPECT_GT(v.x, 0.0f) << "away from the left wall";
    EXPECT_LT(v.y, 0.0f) << "pushed down, no hop";
}

TEST(PlayerMoves, WallJumpNeedsAnAirJumpInHandOnARightWall) {
    PlayerTestRig rig;
    auto* pm = BetweenWalls(rig, false, true);
    pm->wallJumpsLeft = 1;
    rig.w.Frames(3);
    ASSERT_TRUE(pm->isWallRunning);
    // Emptied once the run is going. The right wall does not top the count up here, so it is still
    // 0 when jump is pressed; a left wall would refill it.
    pm->doubleJumpsLeft = 0;
    rig.PressButtonOnce("Jump");
    EXPECT_EQ(pm->wallJumpsLeft, 1) << "pressing jump does nothing";
    pm->doubleJumpsLeft = 1;
    rig.PressButtonOnce("Jump");
    EXPECT_EQ(pm->wallJumpsLeft, 0) << "with an air jump in hand the wall jump goes";
}

TEST(PlayerMoves, DashNeedsTwoTapsWithinThreeTenthsOfASecond) {
    PlayerTestRig rig;
    rig.Floor();
    auto* pm = rig.Player<playerMovement>({0, 1, 0});
    // The dash becomes available through landing, so both conditions have to hold before the taps
    // are counted.
    ASSERT_TRUE(rig.RunUntil([&] { return pm->grounded && pm->readyToDash; }, 1.0));

    rig.TapKey(KeyCode::W);
    // Longer than the 0.3 s window, so the next tap counts as a new first one and leaves the
    // counter at 1 instead of dashing.
    rig.w.Seconds(0.36);
    EXPECT_EQ(pm->wTapTimes, 0) << "the first tap's window has closed";
    rig.TapKey(KeyCode::W);
    EXPECT_EQ(pm->wTapTimes, 1);
    EXPECT_TRUE(pm->readyToDash);

    // Press and release are kept apart here, so the flags can be checked in the very frame of the
    // second press.
    rig.KeyDown(KeyCode::W);
    rig.w.Frames(1);
    EXPECT_FALSE(pm->readyToDash) << "the second tap within the window dashes";
    EXPECT_EQ(pm->wTapTimes, 0);
    rig.KeyUp(KeyCode::W);
    rig.w.Frames(1);
    // A force of 600 for 0.02 s on 1 kg adds 12; the bound of 8 leaves room for what braking takes
    // off again.
    EXPECT_GT(pm->rb->velocity().z, 8.0f) << "600 over one step on a 1 kg body";
}

TEST(PlayerMoves, WithoutADashTheSecondTapWaitsForLanding) {
    PlayerTestRig rig;
    auto* pm = rig.Player<playerMovement>({0, 5, 0});
    pm->rb->useGravity = false;
    rig.w.Frames(1);
    // With no floor in the rig the player has not landed, so no dash is available and the taps can
    // only be counted.
    ASSERT_FALSE(pm->readyToDash);
    rig.TapKey(KeyCode::W);
    rig.TapKey(KeyCode::W);
    rig.TapKey(KeyCode::W);
    EXPECT_EQ(pm->wTapTimes, 2) << "a third tap is not counted while the counter stands at 2";
    // The counter is cleared by the end of the tap window even though no dash used it up, so old
    // taps do not fire a dash on a later landing.
    rig.w.Seconds(0.3);
    EXPECT_EQ(pm->wTapTimes, 0);
}

TEST(PlayerMoves, LadderCatchesOnceThenClimbs) {
    PlayerTestRig rig;
    rig.Floor();
    // The ladder's near face is at z 1.0, close in front of the player, and it reaches from the
    // floor to a height of 10, so a second of climbing does not run off its top.
    rig.Box("Ladder", kLadderLayer, {0, 5, 1.2f}, {2, 10, 0.4f});
    auto* pm = rig.Player<playerMovement>({0, 1, 0});
    rig.w.Seconds(0.3);
    float y = pm->transform().position().y;
    rig.Axis("Vertical", 1);
    rig.w.Frames(3);
    // The flag records that the catch has happened, so the body is stopped once on contact and can
    // climb in the frames after it.
    EXPECT_TRUE(pm->alreadyStoppedAtLadder);
    rig.w.Seconds(1.0);
    EXPECT_GT(pm->transform().position().y, y + 2.0f) << "climbed";
    // The whole speed is checked, not just the vertical part, with some slack for the push of a
    // single step beyond the climbing limit.
    EXPECT_LE(glm::length(pm->rb->velocity()), pm->maxClimbSpeed + 1.5f);
    rig.Axis("Vertical", 0);
    rig.w.Frames(1);
    EXPECT_FALSE(pm->alreadyStoppedAtLadder) << "letting go of forward leaves the ladder";
}

TEST(PlayerMoves, DashInDirectionIsAnImpulseThatIgnoresEveryFlag) {
    PlayerTestRig rig;
    auto* pm =
        rig.Player<playerMovement>({0, 5, 0}, [](playerMovement& p) { p.readyToDash = false; });
    pm->rb->useGravity = false;
    pm->rb->mass = 2.0f;
    rig.w.Frames(1);
    pm->DashInDirection({1, 0, 0}, 10.0f);
    // No frame runs between the call and this check, so the change has to be immediate: 10 / 2 kg
    // = 5. A force waiting for the next step would still read 0.
    EXPECT_NEAR(pm->rb->velocity().x, 5.0f, 1e-3) << "an instant change of force / mass";
}

TEST(OnlyWallRun, HoldsOnWithGravityOffWhileTheStrafeKeyIsHeld) {
    PlayerTestRig rig;
    rig.Box("WallR", kWallLayer, {1.3f, 5, 0}, {1, 20, 200});
    GameObject* runner = rig.w.Create("Runner");
    runner->transform().SetPosition({0, 5, 0});
    auto* rb = runner->AddComponent<Rigidbody>();
    rb->freezeRotation = true;
    runner->AddComponent<CapsuleCollider>();
    GameObject* orientation = rig.w.Create("Orientation", runner);
    // This component is wired by hand, because the rig's player helper is used for playerMovement.
    // It needs the body, the orientation and the wall layer before the first frame.
    auto* wallRun = runner->AddComponent<game::OnlyWallRun>();
    wallRun->rb = rb;
    wallRun->orientation = &orientation->transform();
    // A bit mask and not a layer number, so the layer index has to be shifted into place.
    wallRun->whatIsWall = 1 << kWallLayer;
    wallRun->wallrunForce = 3000;
    wallRun->maxWallSpeed = 10;

    rig.w.Frames(2);
    EXPECT_TRUE(wallRun->isWallRight);
    // Finding the wall is not enough for this component, unlike playerMovement, which starts its
    // run beside a wall without a strafe key.
    EXPECT_FALSE(wallRun->isWallRunning) << "needs D held";
    rig.KeyDown(KeyCode::D);
    rig.w.Frames(3);
    EXPECT_TRUE(wallRun->isWallRunning);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_GT(rb->velocity().z, 0.0f);

    // D is still held here, so it is the loss of the wall alone that ends the run and turns
    // gravity back on.
    rb->SetPosition({-20, 5, 0});
    rig.w.Frames(1);
    EXPECT_FALSE(wallRun->isWallRunning);
    EXPECT_TRUE(rb->useGravity);
}
