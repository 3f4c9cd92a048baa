// The movement course played through the headless runner: the on-screen controls drive the
// player, the ladder leads onto its platform, the slopes ground or not, the gap walls carry a
// wall-run across the pit.
#include <gtest/gtest.h>

#include "app/runner/Scenario.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/playerMovement.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using game::playerMovement;

namespace {

class MovementCourse : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = Run("load \"Movement Course\"\nseconds 0.5\n");
        ASSERT_TRUE(loaded) << loaded.error();
        player = w.world().FindByPath("PlayerObj")->GetComponent<playerMovement>();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->grounded) << "the player starts on the floor";
    }
    Result<void> Run(const std::string& text) { return runner.RunText(text, "course.scenario"); }
    void PlaceAt(const Vector3& position, const Vector3& velocity = Vector3(0.0f)) {
        player->rb->SetPosition(position);
        player->rb->SetVelocity(velocity);
    }
    Vector3 position() const { return player->transform().position(); }

    testing_support::TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
    playerMovement* player = nullptr;
};

}  // namespace

TEST_F(MovementCourse, RunningStraightAheadClimbsTheLadderOntoThePlatform) {
    ASSERT_TRUE(Run("axis Vertical 1\n"));
    bool onPlatform = false;
    for (int i = 0; i < 480 && !onPlatform; ++i) {
        ASSERT_TRUE(Run("frames 1\n"));
        onPlatform = player->grounded && position().y > 8.5f && position().z > 26.5f;
    }
    EXPECT_TRUE(onPlatform) << "up the ladder and standing on its platform, not at " << position().x
                            << ", " << position().y << ", " << position().z;
}

TEST_F(MovementCourse, TheOnScreenStickAndJumpButtonDriveThePlayer) {
    // The stick sits 180 px in from the bottom-left corner, the jump button 110 px in from
    // the bottom-right one (1280 × 720 screen, reference resolution).
    ASSERT_TRUE(Run("touch.down 1 180 180\ntouch.move 1 180 290\nseconds 1\n"));
    EXPECT_NEAR(player->y, 1.0f, 0.01f);
    EXPECT_GT(position().z, -5.0f) << "walked forward";
    ASSERT_TRUE(Run(
        "touch.up 1 180 290\ntouch.down 2 1170 110\nframes 2\ntouch.up 2 1170 110\nframes 10\n"));
    EXPECT_FALSE(player->grounded);
    EXPECT_GT(position().y, 1.5f) << "jumped";
}

TEST_F(MovementCourse, TheThirtyDegreeSlopeGroundsAndTheFortyDegreeOneDoesNot) {
    struct Case {
        float x, surface;  // the ramp's height at z = 10
        bool grounds;
    } cases[] = {{-12, 2.89f, true}, {-22, 4.2f, false}};
    for (const Case& c : cases) {
        PlaceAt({c.x, c.surface + 1.2f, 10});  // just above the middle of the ramp
        bool grounded = false;
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(Run("frames 1\n"));
            // The grounding of the last place lapses three steps after its last contact.
            if (i >= 5) grounded = grounded || (player->grounded && position().y > 1.5f);
        }
        EXPECT_EQ(grounded, c.grounds) << "slope at x " << c.x;
    }
}

TEST_F(MovementCourse, TheGapWallCarriesAWallRunAcrossThePit) {
    PlaceAt({4.0f, 2.0f, 29.0f}, {0, 0, 14});
    ASSERT_TRUE(Run("axis Vertical 1\nframes 6\n"));
    EXPECT_TRUE(player->isWallRight);
    EXPECT_TRUE(player->isWallRunning);
    ASSERT_TRUE(Run("seconds 1.2\n"));
    EXPECT_GT(position().z, 41.0f) << "across the gap";
    EXPECT_GT(position().y, 0.5f) << "not in the pit";
}

TEST_F(MovementCourse, ThePitLadderLeadsOutOfTheGap) {
    PlaceAt({0, -9.0f, 36.0f});
    ASSERT_TRUE(Run("seconds 0.3\naxis Vertical 1\n"));
    bool out = false;
    for (int i = 0; i < 600 && !out; ++i) {
        ASSERT_TRUE(Run("frames 1\n"));
        out = player->grounded && position().y > 0.5f && position().z > 40.0f;
    }
    EXPECT_TRUE(out) << "on the far floor, not at " << position().y << ", " << position().z;
}
