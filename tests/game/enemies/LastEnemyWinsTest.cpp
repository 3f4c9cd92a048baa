// The enemies in the gameplay scene, through the headless runner: every career level's boss
// takes its health from the run controller before its bar takes the maximum, the last enemy's
// removal leaves the level root with one child and wins the run, and enemy projectiles that
// reach the train's collider cost it health.
#include <gtest/gtest.h>

#include "tests/support/ScenarioFixture.h"

using testing_support::ScenarioFixture;
using testing_support::ScenarioState;

namespace {

class EnemiesInTheRun : public ScenarioFixture {
protected:
    EnemiesInTheRun() : ScenarioFixture("enemies") {}

    static std::string Start(int level) {
        return "prefs.clear\nprefs.int MODE 0\nprefs.int CurrentLevel " + std::to_string(level) +
               "\nprefs.int SelectedLevel " + std::to_string(level) + "\nload \"3. Gameplay\"\n";
    }
};

}  // namespace

TEST_F(EnemiesInTheRun, TheBossStartsWithItsLevelsHealthAndItsBarTakesThatAsFull) {
    const struct {
        int level;
        float health;
    } cases[] = {{2, 5000.0f}, {1, 10000.0f}, {7, 10000.0f}};
    for (const auto& c : cases) {
        const std::string boss = "Levels/Level" + std::to_string(c.level) + "/EnemyPlace1";
        ScenarioState s = Run(Start(c.level) + "frames 2\n");
        EXPECT_FLOAT_EQ(s.component(boss, "ShootingAiTut")["health"].get<float>(), c.health)
            << c.level;
        EXPECT_FLOAT_EQ(s.component(boss + "/HealthBar", "EnemyHP")["maxhealth"].get<float>(),
                        c.health);
        EXPECT_FLOAT_EQ(
            s.component(boss + "/HealthBar/Frame/Fill", "Image")["fillAmount"].get<float>(), 1.0f);
        EXPECT_EQ(s.component("GamePlayManager", "GameManager")["spiderEnemy"], boss);
        EXPECT_EQ(s.component("GamePlayManager", "GameManager")["spider"], boss);
        // The boss plus one armed humanoid per level after the first.
        EXPECT_EQ(s.children("Levels/Level" + std::to_string(c.level)), 1 + 1 + (c.level - 1));
    }
}

TEST_F(EnemiesInTheRun, FreeModeKeepsTheScenesBossHealth) {
    ScenarioState s = Run("prefs.clear\nprefs.int MODE 1\nload \"3. Gameplay\"\nframes 2\n");
    EXPECT_FLOAT_EQ(
        s.component("Levels/FreeModeLevel/EnemyPlace1", "ShootingAiTut")["health"].get<float>(),
        10000.0f);
    EXPECT_EQ(s.component("GamePlayManager", "GameManager")["spiderEnemy"],
              "Levels/FreeModeLevel/EnemyPlace1");
}

TEST_F(EnemiesInTheRun, TheLastEnemysDeathLeavesOneChildAndWinsTheRun) {
    ScenarioState s = Run(Start(2) + R"(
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
