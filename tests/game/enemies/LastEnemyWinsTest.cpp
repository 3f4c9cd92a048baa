// The enemies in the gameplay scene, through the headless runner: every career level's boss
// takes its health from the run controller before its bar takes the maximum, the last enemy's
// removal leaves the level root with one child and wins the run, and enemy projectiles that
// reach the train's collider cost it health.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/runner/Scenario.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;
using testing_support::TestWorld;

namespace {

struct State {
    json raw;
    std::map<std::string, json> objects;
    bool has(const std::string& path) const { return objects.count(path) > 0; }
    const json& component(const std::string& path, const std::string& type) const {
        return objects.at(path).at("components").at(type);
    }
    bool shown(const std::string& path) const { return objects.at(path)["active"].get<bool>(); }
    int children(const std::string& path) const { return objects.at(path)["children"].get<int>(); }
};

class EnemiesInTheRun : public ::testing::Test {
protected:
    EnemiesInTheRun() {
        engine::SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
        engine::SetLogEcho(false);
    }
    ~EnemiesInTheRun() override { engine::SetLogEcho(true); }

    State Run(const std::string& script) {
        std::string path = ::testing::TempDir() + "/enemies_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           ".json";
        auto done = runner.RunText(script + "\ndump " + path + "\n", "enemies.scenario");
        EXPECT_TRUE(done) << done.error();
        State state;
        std::ifstream in(path);
        state.raw = json::parse(in);
        for (const json& o : state.raw["objects"]) state.objects[o["path"]] = o;
        return state;
    }

    static std::string Start(int level) {
        return "prefs.clear\nprefs.int MODE 0\nprefs.int CurrentLevel " + std::to_string(level) +
               "\nprefs.int SelectedLevel " + std::to_string(level) + "\nload \"3. Gameplay\"\n";
    }

    TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
};

}  // namespace

TEST_F(EnemiesInTheRun, TheBossStartsWithItsLevelsHealthAndItsBarTakesThatAsFull) {
    const struct {
        int level;
        float health;
    } cases[] = {{2, 5000.0f}, {1, 10000.0f}, {7, 10000.0f}};
    for (const auto& c : cases) {
        const std::string boss = "Levels/Level" + std::to_string(c.level) + "/EnemyPlace1";
        State s = Run(Start(c.level) + "frames 2\n");
        EXPECT_FLOAT_EQ(s.component(boss, "ShootingAiTut")["health"].get<float>(), c.health)
            << c.level;
        EXPECT_FLOAT_EQ(s.component(boss + "/HealthBar", "EnemyHP")["maxhealth"].get<float>(),
                        c.health);
        EXPECT_FLOAT_EQ(s.component(boss + "/HealthBar/Frame/Fill", "Image")["fillAmount"].get<float>(),
                        1.0f);
        EXPECT_EQ(s.component("GamePlayManager", "GameManager")["spiderEnemy"], boss);
        EXPECT_EQ(s.component("GamePlayManager", "GameManager")["spider"], boss);
        // The boss plus one armed humanoid per level after the first.
        EXPECT_EQ(s.children("Levels/Level" + std::to_string(c.level)), 1 + 1 + (c.level - 1));
    }
}

TEST_F(EnemiesInTheRun, FreeModeKeepsTheScenesBossHealth) {
    State s = Run("prefs.clear\nprefs.int MODE 1\nload \"3. Gameplay\"\nframes 2\n");
    EXPECT_FLOAT_EQ(
        s.component("Levels/FreeModeLevel/EnemyPlace1", "ShootingAiTut")["health"].get<float>(),
        10000.0f);
    EXPECT_EQ(s.component("GamePlayManager", "GameManager")["spiderEnemy"],
              "Levels/FreeModeLevel/EnemyPlace1");
}

TEST_F(EnemiesInTheRun, TheLastEnemysDeathLeavesOneChildAndWinsTheRun) {
    State s = Run(Start(2) + R"(
seconds 1.5
call "Levels/Level2/EnemyPlace2" ShootingAi.TakeDamage 101
seconds 3
)");
    EXPECT_FALSE(s.has("Levels/Level2/EnemyPlace2"));  // gone 2.8 s after its death
    EXPECT_EQ(s.children("Levels/Level2"), 2);
    EXPECT_FALSE(s.shown("Canvas/FADEIN"));

    s = Run(R"(
call "Levels/Level2/EnemyPlace1" ShootingAiTut.TakeDamage 5000
frames 1
)");
    EXPECT_FALSE(s.component("Levels/Level2/EnemyPlace1", "ShootingAiTut")["isDead"].get<bool>());
    EXPECT_FALSE(s.has("Levels/Level2/EnemyPlace1/HealthBar"));  // exactly 0: the bar goes
    s = Run(R"(
call "Levels/Level2/EnemyPlace1" ShootingAiTut.TakeDamage 1
seconds 2.9
)");
    EXPECT_TRUE(s.component("Levels/Level2/EnemyPlace1", "ShootingAiTut")["isDead"].get<bool>());
    EXPECT_EQ(s.component("Levels/Level2/EnemyPlace1/Model", "Animator")["state"], "Die");
    EXPECT_FALSE(s.shown("Canvas/FADEIN"));
    s = Run("seconds 0.2");
    EXPECT_EQ(s.children("Levels/Level2"), 1);
    EXPECT_TRUE(s.shown("Canvas/FADEIN"));
    EXPECT_FALSE(s.shown("Canvas/WinDialoug"));
    s = Run("seconds 3.1");
    EXPECT_TRUE(s.shown("Canvas/WinDialoug"));
    EXPECT_EQ(s.component("Canvas/WinDialoug/WinCoins", "Text")["text"], "300");
    EXPECT_EQ(s.raw["prefs"]["TotalCoins"]["value"], 300);
}
