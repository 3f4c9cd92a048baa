// The on-foot controller on real physics: braking, the speed cap and its creep, jumps,
// ground detection, look limits, crouch and slide, and the diagnostic keys.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/player/playerMovement.h"
#include "tests/game/player/PlayerTestRig.h"

using namespace engine;
using game::playerMovement;
using player_tests::PlayerTestRig;
using touch::KeyCode;

namespace {

// Reads the body's velocity in each physics step right after the controller's own step,
// when the cap has been applied and the step's pushes are still pending.
class StepProbe : public Component {
public:
    void FixedUpdate() override {
        // The pointer is set only after the component has been created, so a step without it is
        // skipped and not measured.
        if (!controller) return;
        Vector3 v = controller->rb->velocity();
        float h = std::sqrt(v.x * v.x + v.z * v.z);
        // Compared with the current baseSpeed and not a constant, because that limit creeps up
        // during the run. The result is negative while the body stays under the cap: 12 against 15
        // gives -3.
        worstOverCap = std::max(worstOverCap, h - controller->baseSpeed);
        ++steps;
    }
    // Borrowed from the rig and not owned; the controller has to outlive the steps in which the
    // probe runs.
    game::RigidbodyPlayerController* controller = nullptr;
    // Starts far below any real difference, so the first measured step replaces it.
    float worstOverCap = -1e9f;
    int steps = 0;
};

StepProbe* Probe(PlayerTestRig& rig, game::RigidbodyPlayerController* controller) {
    auto* probe = rig.w.CreateWith<StepProbe>("Probe");
    probe->controller = controller;
    return probe;
}

// Standing on the floor, grounded, after a short settle.
playerMovement* StandingPlayer(PlayerTestRig& rig) {
    rig.Floor();
    auto* pm = rig.Player<playerMovement>({0, 1.0f, 0});
    // EXPECT and not ASSERT, because the fatal gtest macros need a function that returns void and
    // this one returns the player.
    EXPECT_TRUE(rig.RunUntil([&] { return pm->grounded; }, 1.0)) << "the player lands";
    rig.w.Seconds(0.2);
    return pm;
}

}  // namespace

TEST(PlayerMovement, NoInputOnFlatGroundStopsTheBody) {
    PlayerTestRig rig;
    auto* pm = StandingPlayer(rig);
    // Starts at a horizontal speed of about 7.2 on both axes, so braking has to work sideways as
    // well as forward.
    pm->rb->SetVelocity({6, 0, -4});
    rig.w.Seconds(1.0);
    EXPECT_LT(PlayerTestRig::Horizontal(pm->rb->velocity()), 0.05f);
    EXPECT_TRUE(pm->grounded);
}

TEST(PlayerMovement, SpeedIsCappedAtBaseSpeedWhichCreepsUpWhileRunning) {
    PlayerTestRig rig;
    auto* pm = StandingPlayer(rig);
    StepProbe* probe = Probe(rig, pm);
    EXPECT_FLOAT_EQ(pm->baseSpeed, 15.0f);

    rig.Axis("Vertical", 1);
    std::vector<std::pair<float, double>> ticks;  // new top speed, time
    float last = pm->baseSpeed;
    // At 0.02 s a frame this is 7 s: the time to run up to speed plus at least two ticks of two
    // seconds. Sampling after each single frame dates a tick to within one frame.
    for (int i = 0; i < 350; ++i) {
        rig.w.Frames(1);
        if (pm->baseSpeed != last) {
            last = pm->baseSpeed;
            ticks.emplace_back(last, Time::timeAsDouble());
        }
    }
    EXPECT_LE(probe->worstOverCap, 1e-3f) << "the horizontal speed never passes the top speed";
    // Fatal, because the lines below index the first two entries.
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0].first, 15.1f, 1e-4);
    EXPECT_NEAR(ticks[1].first, 15.2f, 1e-4);
    // The gap between two ticks is measured and not the first tick's time, which would include the
    // run-up from standing.
    EXPECT_NEAR(ticks[1].second - ticks[0].second, 2.0, 0.05) << "one tick per 2 s near the top";

    // Letting go: the body stops and the top speed sinks back, not below the floor.
    rig.Axis("Vertical", 0);
    // Each step down of 0.1 takes about 3.3 s, so 16 s leave room for four of them, more than the
    // run above can have gained.
    rig.w.Seconds(16.0);
    EXPECT_NEAR(pm->baseSpeed, 15.0f, 0.1f + 1e-4f) << "settles at about the floor";
}

TEST(PlayerMovement, OneAirJumpThatLandingRestores) {
    PlayerTestRig rig;
    auto* pm = StandingPlayer(rig);
    ASSERT_EQ(pm->doubleJumpsLeft, 1);

    rig.PressButtonOnce("Jump");
    // The wait is needed because grounding outlasts the last floor contact by a few steps; a
    // second press before it lapses would not test the air jump.
    ASSERT_TRUE(rig.RunUntil([&] { return !pm->grounded; }, 0.5)) << "the ground jump lifts off";
    rig.w.Seconds(0.3);
    // Read just before the press, so the comparison shows the push of this jump and not the speed
    // left from the first one.
    float before = pm->rb->velocity().y;
    rig.PressButtonOnce("Jump");
    EXPECT_EQ(pm->doubleJumpsLeft, 0);
    EXPECT_GT(pm->rb->velocity().y, before) << "the air jump pushes up";

    rig.w.Seconds(0.3);
    float vy = pm->rb->velocity().y;
    rig.PressButtonOnce("Jump");
    EXPECT_EQ(pm->doubleJumpsLeft, 0);
    // With no jump left only gravity acts, so the vertical speed may fall but not rise beyond the
    // small tolerance.
    EXPECT_LE(pm->rb->velocity().y, vy + 0.05f) << "no second air jump";

    ASSERT_TRUE(rig.RunUntil([&] { return pm->grounded; }, 10.0));
    // Landing is seen through the grounded flag first; the extra frames let the controller refill
    // the air jump from it.
    rig.w.Frames(2);
    EXPECT_EQ(pm->doubleJumpsLeft, 1);
}

TEST(PlayerMovement, HoldingJumpOnTheGroundJumpsAgainOncePerCooldownAfterLanding) {
    PlayerTestRig rig;
    rig.Floor();
    // A small hop, so the body is back on the floor well within a second.
    auto* pm = rig.Player<playerMovement>({0, 1, 0}, [](playerMovement& p) { p.jumpForce = 60; });
    ASSERT_TRUE(rig.RunUntil([&] { return pm->grounded; }, 1.0));
    // The button stays down for the whole loop, so repeats come from the controller and not from
    // new presses.
    rig.ButtonDown("Jump");
    std::vector<double> jumps;
    bool wasReady = pm->readyToJump;
    for (int i = 0; i < 150; ++i) {
        rig.w.Frames(1);
        // The change of readyToJump from true to false marks a jump. Watching that edge counts
        // each jump once, although the flag stays false for the whole cooldown.
        if (wasReady && !pm->readyToJump) jumps.push_back(Time::timeAsDouble());
        wasReady = pm->readyToJump;
    }
    ASSERT_GE(jumps.size(), 3u) << "held jump repeats";
    for (size_t i = 1; i < jumps.size(); ++i) {
        // The cooldown is 0.25 s; the tiny allowance covers rounding in the subtracted times.
        EXPECT_GE(jumps[i] - jumps[i - 1], 0.25 - 1e-6) << "never before the cooldown";
    }
}

TEST(PlayerMovement, GroundJumpStopsAFallAndHalvesARise) {
    PlayerTestRig rig;
    auto* pm = StandingPlayer(rig);
    struct Case {
        float before, after;
    } cases[] = {{-6.0f, 0.0f}, {0.3f, 0.0f}, {4.0f, 2.0f}};
    for (const Case& c : cases) {
        // Set by hand for each case, since Jump is called directly and has to take its ground
        // branch whatever the physics last reported.
        pm->grounded = true;
        pm->rb->SetVelocity({2, c.before, 0});
        pm->Jump();
        // Read before the next physics step, so it shows only the adjusted speed: the jump's own
        // push is still pending. A rise of 4 reads as 2.
        EXPECT_FLOAT_EQ(pm->rb->velocity().y, c.after) << "rising at " << c.before;
        EXPECT_FLOAT_EQ(pm->rb->velocity().x, 2.0f) << "horizontal speed unchanged";
        EXPECT_FALSE(pm->readyToJump);
    }
    rig.w.Seconds(0.3);
    EXPECT_TRUE(pm->readyToJump) << "the cooldown resets it";
}

TEST(PlayerMovement, OnlyContactsBelowTheSlopeLimitGround) {
    struct Case {
        float slope;
        bool grounds;
    } cases[] = {{0, true}, {30, true}, {35, false}, {40, false}};
    for (const Case& c : cases) {
        PlayerTestRig rig;
        // The box is turned about the x axis by the slope angle, so its top face tilts by that
        // many degrees from level.
        rig.Box("Slope", player_tests::kGroundLayer, {0, -0.5f, 0}, {40, 1, 40}, {c.slope, 0, 0});
        auto* pm = rig.Player<playerMovement>({0, 1.6f, 0});
        bool everGrounded = false;
        int contacts = 0;
        for (int i = 0; i < 60; ++i) {
            rig.w.Frames(1);
            // Latched over the whole second, because the body may touch and slide off again; a
            // single grounded frame is enough to count.
            everGrounded = everGrounded || pm->grounded;
            if (pm->cancellingGrounded) ++contacts;
        }
        // Guards the cases that expect no grounding: a player who missed the slope altogether
        // would otherwise pass them.
        EXPECT_GT(contacts, 0) << c.slope << "°: the body touched the slope";
        EXPECT_EQ(everGrounded, c.grounds) << c.slope << "°";
    }
}

TEST(PlayerMovement, GroundingLapsesThreeStepsAfterTheLastFloorContact) {
    PlayerTestRig rig;
    auto* pm = StandingPlayer(rig);
    // Lifting the body far above the floor ends the contact at once, so the frames after it count
    // the lapse alone. Two steps are still inside the three-step delay, four are past it.
    pm->rb->SetPosition({0, 20, 0});
    pm->rb->SetVelocity({0, 0, 0});
    rig.w.Frames(2);
    EXPECT_TRUE(pm->grounded) << "still grounded two steps after the last contact";
    rig.w.Frames(2);
    EXPECT_FALSE(pm->grounded);
}

TEST(PlayerMovement, PitchStopsStraightUpAndDown) {
    PlayerTestRig rig;
    auto* pm = StandingPlayer(rig);
    // Far more than a half turn in one frame, so the result depends on the clamp alone. Mouse up
    // lowers xRotation, which puts straight up at -90.
    rig.Axis("Mouse Y", 1000);
    rig.w.Frames(3);
    EXPECT_FLOAT_EQ(pm->xRotation, -90.0f);
    rig.Axis("Mouse Y", -1000);
    rig.w.Frames(3);
    EXPECT_FLOAT_EQ(pm->xRotation, 90.0f);
    rig.Axis("Mouse Y", 0);

    // Yaw turns camera and orientation together; the orientation stays level.
    rig.Axis("Mouse X", 30);  // 30 × 50 × 0.02 = 30° a frame
    rig.w.Frames(1);
    rig.Axis("Mouse X", 0);
    rig.w.Frames(1);
    float yaw = pm->orientation->localEulerAngles().y;
    EXPECT_GT(yaw, 1.0f);
    EXPECT_NEAR(pm->orientation->localEulerAngles().x, 0.0f, 1e-3);
    // The difference is wrapped, because Euler angles fold at 360 and two nearly equal yaws such
    // as 359.99 and 0 would otherwise seem far apart.
    EXPECT_NEAR(math::WrapAngle(pm->playerCam->localEulerAngles().y - yaw), 0.0f, 1e-2);
}

TEST(PlayerMovement, CrouchLowersTheBodyAndSlidesOnlyWhenMoving) {
    {
        PlayerTestRig rig;
        auto* pm = StandingPlayer(rig);
        float y = pm->transform().position().y;
        rig.KeyDown(KeyCode::LeftShift);
        rig.w.Frames(1);
        EXPECT_EQ(pm->transform().localScale(), pm->crouchScale);
        // The body is moved down by 0.5 in the same frame in which it is scaled; the tolerance
        // covers what physics adds in that frame.
        EXPECT_NEAR(pm->transform().position().y, y - 0.5f, 0.05f);
        EXPECT_LT(PlayerTestRig::Horizontal(pm->rb->velocity()), 0.05f) << "no slide from standing";
        rig.KeyUp(KeyCode::LeftShift);
        rig.w.Frames(1);
        EXPECT_EQ(pm->transform().localScale(), pm->playerScale);
    }
    {
        // A new rig, so the scale and speed of the standing case do not reach the sliding one.
        PlayerTestRig rig;
        auto* pm = StandingPlayer(rig);
        pm->rb->SetVelocity({0, 0, 4});
        rig.KeyDown(KeyCode::LeftShift);
        rig.w.Frames(2);
        // 400 over one 0.02 s step on a 1 kg body: +8 on what braking left of the 4.
        EXPECT_GT(pm->rb->velocity().z, 9.0f);
        rig.w.Seconds(1.0);
        // The push takes the body to about 12 at most (4 + 8), so a speed under 10 a second later
        // shows that it was slowed down.
        EXPECT_LT(pm->rb->velocity().z, 10.0f) << "the slide brakes";
    }
}

TEST(PlayerMovement, KeyRClearsTheRecordAndKeyLLoadsTheMainMenu) {
    // A build table whose index 1 stands in for the main menu.
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/tests/game/player/fixtures");
    PlayerTestRig rig;
    ASSERT_TRUE(SceneManager::current().LoadBuildTable(ContentPath("scenes/build.json")));
    auto* pm = StandingPlayer(rig);
    pm->rb->SetVelocity({0, 0, 12.0f});
    rig.w.Frames(1);
    EXPECT_GT(pm->speedRecord, 5.0f);
    rig.TapKey(KeyCode::R);
    // Compared with 5 and not with 0, since a body that is still rolling out can raise the record
    // again right after it is cleared.
    EXPECT_LT(pm->speedRecord, 5.0f);

    rig.KeyDown(KeyCode::L);
    rig.w.Frames(1);
    EXPECT_EQ(SceneManager::current().activeScene().index, 1);
    // The content directory outlives the rig, so it is put back for the tests that run after this
    // one.
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
}

TEST(PlayerMovement, ReadoutsShowSpeedsAndTheEnergyBarShowsEnergy) {
    PlayerTestRig rig;
    auto* current = rig.w.CreateWith<Text>("CurrentVelocity");
    auto* base = rig.w.CreateWith<Text>("BaseVelocity");
    auto* record = rig.w.CreateWith<Text>("RecordVelocity");
    auto* bar = rig.w.CreateWith<ProgressBar>("EnergyBar");
    auto* pm = rig.Player<playerMovement>({0, 5, 0}, [&](playerMovement& p) {
        p.currentVelocityDisplay = current;
        p.baseVelocityDisplay = base;
        p.recordVelocityDisplay = record;
        p.energyBar = bar;
        p.energy = 40.0f;
    });
    // Without gravity and with no floor placed, the body floats and the set speed of 6.6 reaches
    // the read-outs unbraked, where it rounds to 7.
    pm->rb->useGravity = false;
    pm->rb->SetVelocity({0, 0, 6.6f});
    rig.w.Frames(1);
    EXPECT_EQ(current->text, "currVel: 7");
    EXPECT_EQ(base->text, "baseVel: 15");
    EXPECT_EQ(record->text, "recordVel: 0") << "the record is shown before this frame raises it";
    rig.w.Frames(1);
    EXPECT_EQ(record->text, "recordVel: 7");
    EXPECT_FLOAT_EQ(bar->maxValue(), 100.0f);
    EXPECT_FLOAT_EQ(bar->currentValue(), pm->energy);
    EXPECT_GT(pm->energy, 40.0f) << "regained while not wall-running";
}

TEST(PlayerMovement, SlowDownLogsTheOldDragAndSetsTwo) {
    PlayerTestRig rig;
    auto* pm = StandingPlayer(rig);
    pm->rb->drag = 0.5f;
    pm->SlowDown();
    EXPECT_FLOAT_EQ(pm->rb->drag, 2.0f);
    auto lines = rig.w.LogTexts();
    ASSERT_GE(lines.size(), 2u);
    // Counted from the end of the log, because earlier lines may come from the rig and the
    // landing. The drag line shows 0.5, the value before the change, although the drag is already
    // 2.
    EXPECT_EQ(lines[lines.size() - 2], "SlowingDown");
    EXPECT_EQ(lines.back(), "Drag: 0.5");
}

TEST(PlayerMovement, MissingOrientationStopsMovementAndSaysSoOnce) {
    PlayerTestRig rig;
    rig.Floor();
    auto* pm =
        rig.Player<playerMovement>({0, 1, 0}, [](playerMovement& p) { p.orientation = nullptr; });
    // Several frames, so that an error repeated each frame would raise the count above one.
    rig.w.Frames(5);
    int errors = 0;
    // The comparison yields 1 for a line that mentions the orientation and 0 otherwise, so the sum
    // is the number of such lines.
    for (const auto& t : rig.w.LogTexts()) errors += t.find("orientation") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_NE(pm, nullptr);
}
