// Scene loads: synchronous at the frame's end, asynchronous held at 0.9, survivors survive.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/Holder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Holder;
using testing_support::TestWorld;

namespace {
// The tests share a small build table: index 0 is First, 1 is Second, 2 is a scene whose file is
// refused, and 42 has no entry. LoadSceneNow puts First in place at once; the other loads need
// w.Frames to take effect.
class SceneManagerTest : public ::testing::Test, testing_support::FixtureContent {
protected:
    SceneManager& scenes() { return SceneManager::current(); }
    TestWorld w;
};
}  // namespace

TEST_F(SceneManagerTest, SynchronousLoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    GameObject* keeper = w.world().FindByPath("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(w.world().FindByPath("Keeper")->GetComponent<Holder>()->awakeFoundStage)
        << "every object of a scene is active before any Awake";
    // This only records the request. The active scene stays First until the frame has run to its
    // end.
    scenes().LoadScene("Second");
    EXPECT_EQ(scenes().activeScene().name, "First");
    w.Frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Second");
    EXPECT_EQ(scenes().activeScene().index, 1);
    EXPECT_EQ(w.world().FindByPath("Stage"), nullptr);
    // Comparing the pointer shows that the same object survived, not that a new one of that name
    // was made.
    EXPECT_EQ(w.world().FindByPath("Keeper"), keeper);
    // A reference from the new scene to a survivor resolves.
    EXPECT_EQ(w.world().FindByPath("Arena")->GetComponent<Holder>()->target.get(), keeper);
    EXPECT_FLOAT_EQ(w.world().FindByPath("Spawned")->transform().position().y, 3.0f);
}

TEST_F(SceneManagerTest, AsynchronousLoadWaitsAtExactlyPointNineUntilAllowed) {
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    auto op = scenes().LoadSceneAsync(1);
    // Activation is held back before the first frame runs, since the load could otherwise finish
    // within it.
    op->allowSceneActivation = false;
    float last = 0.0f;
    for (int i = 0; i < 10; ++i) {
        w.Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    // The comparison is exact on purpose of the contract: progress must hold 0.9f itself, not a
    // sum of steps that lands close to it.
    EXPECT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scenes().activeScene().name, "First");
    op->allowSceneActivation = true;
    w.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scenes().activeScene().name, "Second");
}

TEST_F(SceneManagerTest, ARefusedSceneLeavesTheRunningOneAsItWas) {
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    // The load fails at the end of the frame, after this call has returned, so the failure shows
    // in the log.
    scenes().LoadScene(2);
    w.Frames(1);
    EXPECT_EQ(scenes().activeScene().name, "First");
    EXPECT_NE(w.world().FindByPath("Stage"), nullptr);
    EXPECT_NE(LogLines().back().text.find("Broken.json: /objects/0/components/0/fields/count"),
              std::string::npos);
    scenes().LoadScene(42);
    w.Frames(1);
    EXPECT_EQ(LogLines().back().text,
              "Scene 42 couldn't be loaded because it is not in the build table");
}

TEST_F(SceneManagerTest, ABuildTableWithIndicesOutOfRangeIsRefusedAndTheOldTableKept) {
    const std::string path = ::testing::TempDir() + "/ironway_build_table.json";
    const char* tables[] = {
        R"([{"index": 4294967296, "name": "Wrapped", "file": "scenes/First.json"}])",
        R"([{"index": -1, "name": "Negative", "file": "scenes/First.json"}])",
        R"([{"index": 1e999, "name": "Huge", "file": "scenes/First.json"}])",
    };
    for (const char* table : tables) {
        // The temporary stream closes at the end of this statement, so the whole table is on disk
        // before it is loaded. An index of 4294967296 would wrap to 0 in 32 bits and take First's
        // place, which the lookups below would reveal.
        std::ofstream(path, std::ios::trunc) << table;
        Result<void> loaded = scenes().LoadBuildTable(path);
        ASSERT_FALSE(loaded) << table;
        EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
        EXPECT_NE(scenes().Find("First"), nullptr);
        EXPECT_EQ(scenes().Find(0)->name, "First");
    }
}

namespace {
// What the scene-change listener saw; null while no test listens.
struct SceneChangeSeen {
    int notices = 0;
    bool oldSceneGone = false;
    std::string activeScene;
};
// The listener captures nothing and is registered for the whole program, so a test hands it a
// place to write through this pointer.
SceneChangeSeen* gSceneChangeSeen = nullptr;
// The constant exists so that registration runs once during static initialisation, before any test
// starts.
const bool kListens = SceneManager::AddSceneChangeListener([] {
    if (!gSceneChangeSeen) return;
    ++gSceneChangeSeen->notices;
    gSceneChangeSeen->oldSceneGone = World::current().FindByPath("Stage") == nullptr;
    gSceneChangeSeen->activeScene = SceneManager::current().activeScene().name;
});
}  // namespace

TEST_F(SceneManagerTest, TheSceneChangeNoticeComesAfterTheOldSceneGoesAndBeforeTheNewWakes) {
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    SceneChangeSeen seen;
    gSceneChangeSeen = &seen;
    scenes().LoadScene(2);  // refused: no change, no notice
    w.Frames(1);
    EXPECT_EQ(seen.notices, 0);
    scenes().LoadScene("Second");
    w.Frames(1);
    // The pointer must be cleared before seen goes out of scope, or a scene change in a later test
    // would write to a dead local.
    gSceneChangeSeen = nullptr;
    EXPECT_EQ(seen.notices, 1);
    EXPECT_TRUE(seen.oldSceneGone);
    // At the time of the notice Stage is already gone, yet the active scene still carries the old
    // name; it becomes Second afterwards.
    EXPECT_EQ(seen.activeScene, "First");
    EXPECT_EQ(scenes().activeScene().name, "Second");
}
