// A scene file with marked ground, an agent, its animator and its sound: the mesh is built
// when the scene loads, and every piece comes up from the file's fields.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/settings/Settings.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// The content base is constructed before the member world and destroyed after it, so it outlives
// everything a test loads into that world.
class NavMeshSceneTest : public ::testing::Test, testing_support::FixtureContent {
protected:
    TestWorld w;
};
}  // namespace

TEST_F(NavMeshSceneTest, TheMeshIsBuiltAtLoadAndTheEnemyWalksOnIt) {
    // Installed before the load because the enemy's sound starts during it: the play is checked
    // below with no frame run in between.
    SilentAudioDevice& sound = Audio::UseSilentDevice();
    ASSERT_TRUE(SceneManager::current().LoadSceneNow(SceneInfo{7, "Patrol", "scenes/Patrol.json"}));
    NavMesh& nav = NavMesh::Of(w.world());
    EXPECT_TRUE(nav.built()) << "before any agent asked for it";
    EXPECT_GT(nav.polygonCount(), 0);

    GameObject* enemy = w.world().FindByPath("Enemy");
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(sound.plays().size(), 1u);
    EXPECT_EQ(sound.plays()[0].clip, "hum:55:1");
    EXPECT_FLOAT_EQ(sound.plays()[0].volume, 0.5f);
    EXPECT_TRUE(sound.plays()[0].loop);

    auto* animator = w.world().FindByPath("Enemy/Model")->GetComponent<Animator>();
    auto* agent = enemy->GetComponent<NavMeshAgent>();
    // Straight through the crate is 16 m; round it, more.
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // The agent sets out from about x = -8, so a path of 16 m would mean the crate left no hole in
    // the mesh.
    EXPECT_GT(agent->remainingDistance(), 16.2f);
    animator->SetBool("walking", true);
    // More than 16.2 m less the 0.55 m allowed at the end leaves over 15.6 m to walk, an average
    // of at least 2.6 m/s.
    w.Seconds(6.0);
    EXPECT_EQ(animator->state(), "Walk");
    Vector3 p = enemy->transform().position();
    EXPECT_LT(std::hypot(p.x - 8.0f, p.z), 0.5f + 0.05f);
    EXPECT_EQ(sound.liveVoices().size(), 1u) << "the hum loops on";
}

// Geometry and settings that once crashed the build or overflowed its conversions.
TEST(NavMeshBuild, DegenerateGeometryAndSettingsAreRefusedNotCrashed) {
    struct Case {
        Vector3 floor;
        float cellSize;
        const char* mentions;
    };
    // A 2 m floor under 5 m cells spans only 0.4 of a cell, while at 0.3 m it would need 0.9 m to
    // span three.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.3f, "smaller than three cells"},  // a source of size zero
        {{2.0f, 0.1f, 2.0f}, 5.0f, "smaller than three cells"},  // a cell wider than the floor
        {{2.0f, 0.1f, 2.0f}, std::nanf(""), "cell sizes must be above 0"},
    };
    for (const Case& c : cases) {
        NavGeometry geometry;
        // One triangle is enough, as its corners already span the floor's full width and depth.
        geometry.AddTriangles({{0, 0, 0}, {c.floor.x, 0, 0}, {c.floor.x, 0, c.floor.z}}, {0, 1, 2});
        NavMeshSettings settings;
        settings.cellSize = c.cellSize;
        auto built = NavMeshBuilder::Build(geometry, settings);
        ASSERT_FALSE(built) << c.mentions;
        EXPECT_NE(built.error().find(c.mentions), std::string::npos) << built.error();
    }

    // Out-of-range values must not fail the load itself. 1e30 still fits a float but 1e300 does
    // not, so both a huge value and an overflowing conversion are tried.
    ASSERT_TRUE(Settings::LoadText(R"({"nav": {"cellSize": 1e30, "agentHeight": -1, "agentMaxSlope": 400,
                                                "agentRadius": 1e300}})",
                                   "nav.json")
                    .ok());
    // Each bad field must come back as its default.
    NavMeshSettings declared = NavMeshSettings::Declared();
    NavMeshSettings defaults;
    EXPECT_EQ(declared.cellSize, defaults.cellSize);
    EXPECT_EQ(declared.agentHeight, defaults.agentHeight);
    EXPECT_EQ(declared.agentMaxSlope, defaults.agentMaxSlope);
    EXPECT_EQ(declared.agentRadius, defaults.agentRadius);
    // Settings are shared by the whole process, so these values would otherwise reach later tests.
    Settings::ResetToDefaults();
}
