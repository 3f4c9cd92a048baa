// The movement rules on their own: relative velocity, floor test, speed cap, braking,
// top-speed ticks, jump and wall-jump pushes, camera roll, energy and read-out formats.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/LocomotionRules.h"

using namespace game::locomotion;
using engine::Vector2;
using engine::Vector3;

namespace {
// Returns a unit-length normal leaning from straight up (+Y) towards +X, so the slope it stands
// for is exactly the given angle: 30 degrees gives about (0.5, 0.87, 0).
Vector3 TiltedFromUp(float degrees) {
    float r = degrees * engine::math::kDeg2Rad;
    return {std::sin(r), std::cos(r), 0.0f};
}
}  // namespace

// In the result x is the sideways part and y the forward part, both measured against the yaw. At
// yaw 350 a motion along +Z points 10 degrees to the right of the look, so a speed of 10 splits
// into about 1.74 sideways and 9.85 forward.
TEST(LocomotionRules, VelocityIsSplitAlongTheLook) {
    struct Case {
        float yaw;
        Vector3 velocity;
        Vector2 expected;  // sideways, forward
    } cases[] = {
        {0, {0, 0, 10}, {0, 10}},     // straight ahead
        {0, {10, 0, 0}, {10, 0}},     // to the right
        {90, {10, 0, 0}, {0, 10}},    // looking right, moving right
        {180, {0, 0, 10}, {0, -10}},  // moving backwards
        {350,
         {0, 0, 10},
         {std::sin(10 * engine::math::kDeg2Rad) * 10,
          std::cos(10 * engine::math::kDeg2Rad) * 10}},  // folds across 360
        {0, {0, -10, 0}, {0, 10}},  // a straight fall reads as forward (full 3-D speed)
    };
    for (const Case& c : cases) {
        Vector2 mag = VelocityRelativeToLook(c.yaw, c.velocity);
        EXPECT_NEAR(mag.x, c.expected.x, 1e-3) << "yaw " << c.yaw;
        EXPECT_NEAR(mag.y, c.expected.y, 1e-3) << "yaw " << c.yaw;
    }
}

TEST(LocomotionRules, FloorIsStrictlyBelowTheSlopeLimit) {
    EXPECT_TRUE(IsFloor({0, 1, 0}, 35));
    EXPECT_TRUE(IsFloor(TiltedFromUp(30), 35));
    EXPECT_TRUE(IsFloor(TiltedFromUp(34.9f), 35));
    // The limit itself is already too steep. Together with the 34.9 and 34.9995 cases this pins a
    // small tolerance: a normal 0.1 degrees under the limit is floor, one 0.0005 degrees under it
    // is not.
    EXPECT_FALSE(IsFloor(TiltedFromUp(35), 35));
    EXPECT_FALSE(IsFloor(TiltedFromUp(34.9995f), 35)) << "contact noise at the limit";
    EXPECT_FALSE(IsFloor(TiltedFromUp(40), 35));
    EXPECT_FALSE(IsFloor({1, 0, 0}, 35));
    EXPECT_TRUE(IsFloor({0, 7, 0}, 35)) << "the length of the normal does not matter";
}

TEST(LocomotionRules, HorizontalCapKeepsTheVerticalSpeed) {
    // The horizontal speed of 30 is over the cap of 15, so x is rescaled while y keeps its -4.
    // Dividing by the 3-D length of about 30.27 gives x of about 14.87 instead of 15.
    Vector3 capped = CapHorizontalSpeed({30, -4, 0}, 15);
    EXPECT_LE(std::hypot(capped.x, capped.z), 15.0f);
    EXPECT_FLOAT_EQ(capped.y, -4.0f);
    // Rescaled by the full 3-D direction, so a falling body ends a little under the cap.
    EXPECT_NEAR(capped.x, 30.0f / std::hypot(30.0f, 4.0f) * 15.0f, 1e-4);
    // Only x and z count towards the cap: their length is 5, so the vertical 50 does not trigger
    // any scaling and the vector comes back unchanged.
    EXPECT_EQ(CapHorizontalSpeed({3, 50, 4}, 15), Vector3(3, 50, 4)) << "under the cap";
}

TEST(LocomotionRules, BrakingAndTheTopSpeedGate) {
    struct Case {
        float input, relative;
        bool brakes;
    } cases[] = {
        {0, 5, true},        // no input, moving: brake
        {0, 0.005f, false},  // inside the dead zone
        {0.04f, 5, true},    // barely any input counts as none
        {1, 5, false},       // input along the motion
        {1, -5, true},       // input against the motion
        {-1, 5, true},      {-1, -5, false},
    };
    for (const Case& c : cases) {
        // The last argument is the dead zone for the relative speed. Braking needs a speed outside
        // it, plus either next to no input or an input whose sign opposes the motion.
        EXPECT_EQ(ShouldBrake(c.input, c.relative, 0.01f), c.brakes)
            << "input " << c.input << " relative " << c.relative;
    }
    // The gate drops an input only when it would add to a speed already past the limit in the same
    // direction. At 16 against a limit of 15, input 1 becomes 0 while -1 passes, so the player can
    // still slow down.
    EXPECT_EQ(GateInput(1, 16, 15), 0.0f);
    EXPECT_EQ(GateInput(-1, 16, 15), -1.0f) << "input against a too-fast motion still applies";
    EXPECT_EQ(GateInput(-1, -16, 15), 0.0f);
    EXPECT_EQ(GateInput(1, 14, 15), 1.0f);
}

TEST(LocomotionRules, TopSpeedCreepsUpEveryTwoSecondsAndDownEveryThreeAndAThird) {
    // Both variables are passed to the tick functions and changed there, so the timer has to live
    // across calls for the steps to add up to a tick.
    float timer = 0, baseSpeed = 15;
    int steps = 0;
    std::vector<int> tickSteps;
    while (tickSteps.size() < 2) {
        float before = baseSpeed;
        TickTopSpeedUp(timer, baseSpeed, 0.02f);
        ++steps;
        // Records the step number at which the top speed changed, so the first tick and the gap
        // between ticks can be checked separately.
        if (baseSpeed != before) tickSteps.push_back(steps);
    }
    EXPECT_NEAR(baseSpeed, 15.2f, 1e-4);
    // At 0.02 s a step, two seconds are about 100 steps. The tolerance of 0.03 s leaves room for
    // one step more or less from float rounding in the timer.
    EXPECT_NEAR(tickSteps[0] * 0.02f, 2.0f, 0.03f);
    EXPECT_NEAR((tickSteps[1] - tickSteps[0]) * 0.02f, 2.0f, 0.03f);

    // The timer is shared by both directions here, so it is zeroed to keep time left over from the
    // upward ticks out of the downward measurement.
    timer = 0;
    steps = 0;
    // The speed starts at about 15.2 and 15.15 lies halfway to the next value, so the loop ends at
    // the first downward tick, after about 167 steps.
    while (baseSpeed > 15.15f) {
        TickTopSpeedDown(timer, baseSpeed, 0.02f);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, 10.0f / 3.0f, 0.03f);
}

TEST(LocomotionRules, GroundJumpStopsAFallAndHalvesARise) {
    EXPECT_EQ(GroundJumpVerticalSpeed(-8), 0.0f);
    // A slow rise is cut to zero like a fall instead of being halved to 0.2; only the faster rise
    // of 6 keeps half.
    EXPECT_EQ(GroundJumpVerticalSpeed(0.4f), 0.0f);
    EXPECT_EQ(GroundJumpVerticalSpeed(6), 3.0f);
}

TEST(LocomotionRules, WallJumpPushes) {
    // With a jump force of 100 the hop is 150 + 75 = 225 up, a kick is 320 sideways with 100 down,
    // and the forward part is 100 in each case.
    const float j = 100;
    struct Case {
        const char* what;
        // Which wall is touched and which strafe key is held. The sides are not mirror images:
        // without a key the right wall also takes the downward push, leaving 225 - 100 = 125 up,
        // while the left wall keeps the full 225.
        bool left, right, a, d;
        Vector3 expected;  // looking along +Z, flat floor normal
    } cases[] = {
        {"left wall, no key: hop up and forward",
         true,
         false,
         false,
         false,
         {0, 1.5f * j + 0.75f * j, j}},
        {"left wall, D held: kick right and down, no hop",
         true,
         false,
         false,
         true,
         {3.2f * j, -j, j}},
        {"right wall, no key: hop, then the downward push",
         false,
         true,
         false,
         false,
         {0, 1.5f * j + 0.75f * j - j, j}},
        {"right wall, A held: kick left and down", false, true, true, false, {-3.2f * j, -j, j}},
    };
    for (const Case& c : cases) {
        // A fresh input for each case, so flags do not carry over; fields not set here keep their
        // defaults.
        WallJumpInput in;
        in.isWallLeft = c.left;
        in.isWallRight = c.right;
        in.holdingA = c.a;
        in.holdingD = c.d;
        in.jumpForce = j;
        Vector3 f = WallJumpForce(in);
        EXPECT_NEAR(f.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(f.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(f.z, c.expected.z, 1e-3) << c.what;
    }
}

TEST(LocomotionRules, CameraRollLeansIntoTheWallAndComesBack) {
    // s is the roll of one frame, 15 * 2 / 60 = 0.5 degrees, so the full 15 degrees take about 30
    // frames.
    const float maxTilt = 15, dt = 1.0f / 60.0f, s = dt * maxTilt * 2;
    float tilt = 0;
    int frames = 0;
    while (std::fabs(tilt) < maxTilt) {
        // The three flags are wall-running, wall on the right and wall on the left. The roll is a
        // pure function of its arguments, so the last tilt has to be fed back in each frame.
        tilt = NextCameraRoll(tilt, maxTilt, dt, true, true, false);
        ++frames;
    }
    EXPECT_NEAR(frames * dt, 0.5f, 0.02f) << "full roll in about half a second";
    EXPECT_LT(tilt, maxTilt + s + 1e-4f) << "may pass the maximum by one step only";
    EXPECT_EQ(NextCameraRoll(tilt, maxTilt, dt, true, true, false), tilt) << "held at the top";

    // Still beside the wall after the run ended: no roll back yet.
    EXPECT_EQ(NextCameraRoll(tilt, maxTilt, dt, false, true, false), tilt);
    // 200 frames are far more than the 30 or so needed to unwind, so the check below sees the
    // resting value and not a roll still in progress.
    for (int i = 0; i < 200; ++i) tilt = NextCameraRoll(tilt, maxTilt, dt, false, false, false);
    EXPECT_LE(std::fabs(tilt), s) << "rests within one step of zero";

    float leftTilt = 0;
    // One second of frames, twice what the full roll needs, so the left-hand tilt has reached its
    // limit.
    for (int i = 0; i < 60; ++i)
        leftTilt = NextCameraRoll(leftTilt, maxTilt, dt, true, false, true);
    EXPECT_LT(leftTilt, -maxTilt + 1e-4f) << "a wall on the left rolls the other way";
}

TEST(LocomotionRules, EnergyIsADisplayThatMayOvershoot) {
    EXPECT_NEAR(NextEnergy(50, 10, 0.1f, false, false), 51.0f, 1e-4);
    // The last two flags each add their own drain: at a rate of 10 over 0.1 s the first costs 1.5,
    // the second 3 and both together 4.5. The gain of 1 applies only when neither is set.
    EXPECT_NEAR(NextEnergy(50, 10, 0.1f, true, false), 48.5f, 1e-4);
    EXPECT_NEAR(NextEnergy(50, 10, 0.1f, true, true), 45.5f, 1e-4);
    EXPECT_NEAR(NextEnergy(50, 10, 0.1f, false, true), 47.0f, 1e-4);
    EXPECT_LT(NextEnergy(0.5f, 10, 0.1f, true, false), 0.0f) << "may pass 0 by one step";
    // The bound is tested on the value before the step. That is why 0.5 may drop to -1.0 in one
    // step, while a value already below 0 stays where it is.
    EXPECT_EQ(NextEnergy(-1, 10, 0.1f, true, false), -1.0f) << "no drain below 0";
    EXPECT_GT(NextEnergy(99.5f, 10, 0.1f, false, false), 100.0f) << "may pass 100 by one step";
    EXPECT_EQ(NextEnergy(100, 10, 0.1f, false, false), 100.0f);
}

TEST(LocomotionRules, ReadoutNumbers) {
    // Ties go to the even neighbour, so 2.5 goes down to 2 but 3.5 goes up to 4.
    EXPECT_EQ(RoundToNearestEven(2.5f), 2);
    EXPECT_EQ(RoundToNearestEven(3.5f), 4);
    EXPECT_EQ(RoundToNearestEven(14.6f), 15);
    // Adding 0.1f twice builds the value the way the creeping top speed does. The sum is not
    // exactly 15.2 in binary, and the text must still show no stray digits.
    float creeping = 15.0f;
    creeping += 0.1f;
    creeping += 0.1f;
    EXPECT_EQ(FormatFloat(creeping), "15.2");
    EXPECT_EQ(FormatFloat(15.0f), "15");
    EXPECT_EQ(FormatFloat(0.5f), "0.5");
}
