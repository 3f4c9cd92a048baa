// Every career level can be won: its ground joins the cab to every enemy and to the parking
// place, and its guns outweigh its enemies; the bot wins level 1 from the main menu, and its
// replay of the level plays back to the same state.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/bot/CareerBot.h"
#include "app/bot/ResultTable.h"
#include "app/bot/Winnability.h"
#include "app/runner/Options.h"
#include "engine/core/Log.h"
#include "tests/app/SameState.h"
#include "tests/support/ScenarioFixture.h"

namespace {

class WinnabilityTest : public testing_support::ScenarioFixture {
protected:
    WinnabilityTest() : ScenarioFixture("winnability") {}
};

TEST_F(WinnabilityTest, EveryCareerLevelIsWalkableAndArmedEnough) {
    for (int level = 1; level <= 10; ++level) {
        const bot::WinnabilityReport report = bot::CheckWinnability(w.world(), runner, level);
        std::string listed;
        for (const std::string& p : report.problems) listed += p + "\n";
        EXPECT_TRUE(report.problems.empty()) << listed;
        // The check saw the level as built: the monster and a humanoid more per level, each
        // walked to, and the parking place.
        EXPECT_EQ(report.enemies, level) << "level " << level;
        EXPECT_EQ(report.walks, level + 1) << "level " << level;
        EXPECT_EQ(report.supplies.monsterHealth, level == 2 ? 5000.0f : 10000.0f)
            << "level " << level;
        EXPECT_EQ(report.supplies.humanoidHealth, 100.0f * (level - 1)) << "level " << level;
    }
}

// The bot wins level 1 from the main menu, and its replay of the level, played back headless
// on its own, ends in the state the bot's own run ended in.
TEST(CareerBotTest, WinsLevelOneAndItsReplayPlaysBackToTheSameState) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / fmt::format("bot_replay_{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    bot::BotSession session;
    session.seed = 3;
    session.record = folder.string();
    session.dumpEnd = true;
    engine::SetLogEcho(false);
    const std::vector<bot::LevelResult> results = bot::CareerBot(session).Play({1, 1});
    engine::SetLogEcho(true);
    ASSERT_EQ(results.size(), 1u);
    const bot::LevelResult& r = results[0];
    EXPECT_TRUE(r.won) << bot::FormatResultTable(results);
    EXPECT_EQ(r.coins, 150);
    EXPECT_GT(r.trainHealth, 0.0f);
    EXPECT_EQ(r.reason, "");
    // The table shows the run as played.
    EXPECT_NE(bot::FormatResultTable(results).find("won 1 of 1"), std::string::npos);

    const fs::path replay = folder / "bot-level-1.scenario";
    ASSERT_TRUE(fs::exists(replay));
    std::ifstream in(replay);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.rfind("replay 1\nseed 3\n", 0), 0u) << text.substr(0, 200);
    for (const char* never : {"\ncall ", "\nset "})
        EXPECT_EQ(text.find(never), std::string::npos) << "the bot used " << never;
    const fs::path replayed = folder / "replayed.json";
    std::ofstream(replay, std::ios::app) << "dump " << replayed.string() << "\n";
    const std::string command = std::string(IRONWAY_BINARY) + " --headless --seed 99 --scenario " +
                                replay.string() + " >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << command;
    testing_support::ExpectSameState(
        testing_support::ScenarioState::Load((folder / "bot-level-1.json").string()),
        testing_support::ScenarioState::Load(replayed.string()));
    fs::remove_all(folder);
}

TEST(CareerBotTest, NamesEachLevelsReplayInAFolderOrAfterAFile) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir());
    EXPECT_EQ(bot::ReplayPath(folder.string(), 4, false),
              (folder / "bot-level-4.scenario").string());
    EXPECT_EQ(bot::ReplayPath("out/", 2, true), "out/bot-level-2.scenario");
    EXPECT_EQ(bot::ReplayPath("runs/career.scenario", 1, true), "runs/career.scenario");
    EXPECT_EQ(bot::ReplayPath("runs/career.scenario", 7, false), "runs/career-7.scenario");
}

TEST(LevelRangeTest, ReadsOneLevelOrARangeAndRefusesTheRest) {
    struct Case {
        const char* text;
        int first, last;  // 0: refused
    };
    for (const Case& c : {Case{"1-10", 1, 10}, Case{"4", 4, 4}, Case{"3-5", 3, 5},
                          Case{"0-3", 0, 0}, Case{"5-2", 0, 0}, Case{"11", 0, 0}, Case{"1-", 0, 0},
                          Case{"a", 0, 0}, Case{"", 0, 0}, Case{"-3", 0, 0}}) {
        auto range = bot::ParseLevelRange(c.text);
        if (c.first == 0) {
            EXPECT_FALSE(range.ok()) << c.text;
            continue;
        }
        ASSERT_TRUE(range.ok()) << c.text;
        EXPECT_EQ(range->first, c.first) << c.text;
        EXPECT_EQ(range->last, c.last) << c.text;
    }
}

}  // namespace

namespace {

TEST(BotOptionsTest, TheBotRunsHeadlessAndNeverBesideAScenario) {
    auto bot = runner::ParseOptions({"--bot", "career", "--levels", "2-4", "--seed", "3"});
    ASSERT_TRUE(bot.ok()) << bot.error();
    EXPECT_TRUE(bot->headless);
    EXPECT_EQ(bot->bot, "career");
    EXPECT_EQ(bot->botLevels, "2-4");
    EXPECT_EQ(bot->seed, 3u);
    EXPECT_EQ(runner::ParseOptions({"--headless", "--bot", "career"})->botLevels, "1-10");
    EXPECT_FALSE(runner::ParseOptions({"--bot", "career", "--scenario", "x.scenario"}).ok());
    EXPECT_FALSE(runner::ParseOptions({"--bot"}).ok());
    EXPECT_FALSE(runner::ParseOptions({"--bot", "career", "--levels"}).ok());
    // A headless run without a scenario or the bot still says what it needs.
    auto bare = runner::ParseOptions({"--headless"});
    ASSERT_FALSE(bare.ok());
    EXPECT_EQ(bare.error(), "--headless needs --scenario FILE");
}

}  // namespace
