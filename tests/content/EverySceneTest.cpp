// Every scene of the build table loads, resolves all its references and runs a second.
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

// Loads each scene of the build table into a world of its own, runs it for a second and fails if
// loading fails or error lines are added to the log.
TEST(EveryScene, LoadsAndRunsASecond) {
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    TestWorld probe;
    std::vector<SceneInfo> table = SceneManager::current().buildTable();
    // An empty table would pass without testing a scene.
    ASSERT_FALSE(table.empty());
    for (const SceneInfo& scene : table) {
        SCOPED_TRACE(scene.name);
        TestWorld w;
        size_t errorsBefore = 0;
        // Only growth counts, since the log may already hold errors from before this scene.
        for (const LogLine& line : LogLines()) errorsBefore += line.level == LogLevel::Error;
        Result<void> loaded = SceneManager::current().LoadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
        w.Seconds(1.0);
        size_t errorsAfter = 0;
        for (const LogLine& line : LogLines()) errorsAfter += line.level == LogLevel::Error;
        EXPECT_EQ(errorsAfter, errorsBefore) << "the scene logged errors while it ran";
    }
}
