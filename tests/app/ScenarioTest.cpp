// The headless runner: scenario language, dumps, and errors that name the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "tests/support/Holder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Holder;
using testing_support::TestWorld;

namespace {

// Drives the scenario runner at two levels. The fixture tests feed script text to a runner in this
// process and read the outcome from a dump, from the returned error or from the world itself. The
// HeadlessRunner tests start the built binary through a shell and judge it by its exit status, its
// output and the files it leaves. In the fixture, the runner works on the world of w, so w is
// declared first and outlives it.
class ScenarioTest : public ::testing::Test, testing_support::FixtureContent {
protected:
    // The name given here is the one error messages open with. The world stays between calls, so
    // one call can load a scene and the next act on it.
    Result<void> Run(const std::string& text) { return runner.RunText(text, "test.scenario"); }
    TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
};

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "/" + name;
}

}  // namespace

TEST_F(ScenarioTest, LoadsSetsCallsAndDumpsWithReferencesAsPaths) {
    std::string dump = TempPath("state.json");
    auto done = Run("load \"First\"   # by name\n"
                    "frames 3\n"
                    "set \"Stage\" Holder.label \"00 7\"\n"
                    "set \"Stage\" Holder.count 41\n"
                    "call \"Stage\" Holder.Add 1\n"
                    "call \"Stage\" Holder.Rename 12\n"
                    "set \"Keeper\" Holder.target \"Stage/Prop\"\n"
                    "seconds 0.5\n"
                    "dump " + dump + "\n");
    ASSERT_TRUE(done) << done.error();
    std::ifstream in(dump);
    nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"]["name"], "First");
    // The 3 frames plus half a second at 60 steps a second, which is 30, make 33; the load, set
    // and call lines add none.
    EXPECT_EQ(state["frame"], 33);
    const auto& objects = state["objects"];
    // Stops here on a wrong count, because indexing a const json array past its end is undefined.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1]["path"], "Stage");
    EXPECT_EQ(objects[2]["path"], "Stage/Prop");
    const auto& stage = objects[1]["components"]["Holder"];
    // Set to 41, then Add 1: the lines take effect in script order.
    EXPECT_EQ(stage["count"], 42);
    // Rename replaces the label set earlier, and its bare 12 arrives as text, not as a number.
    EXPECT_EQ(stage["label"], "12");
    EXPECT_EQ(stage["target"], "Stage/Prop");
    EXPECT_EQ(objects[0]["components"]["Holder"]["target"], "Stage/Prop");
    // A reference that points at nothing dumps as null, not as an empty path.
    EXPECT_TRUE(stage["other"].is_null());
}

TEST_F(ScenarioTest, ErrorsNameTheLineAndStopTheRun) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Messages are compared whole. Lines count from 1, so jump, third in its script, is reported
    // at 3; arguments also count from 1, after the method name.
    const Case cases[] = {
        {"load 0\nframes 1\njump 3\nframes 1\n", "test.scenario:3: unknown command \"jump\""},
        {"load 0\ncall \"Nowhere\" Holder.Add 1\n", "test.scenario:2: no object at \"Nowhere\""},
        {"load 0\ncall \"Stage\" Holder.Add many\n",
         "test.scenario:2: argument 1: expected a whole number, got \"many\""},
        {"load 0\nset \"Stage\" Holder.nothing 1\n", "test.scenario:2: Holder has no field \"nothing\""},
        {"load 0\nset \"Stage\" Holder.count \"x\"\n",
         "test.scenario:2: Holder.count: expected a number, got a string"},
        {"load \"Missing\"\n", "test.scenario:1: no scene \"Missing\" in the build table"},
        {"frames 2 3\n", "test.scenario:1: usage: frames N"},
        {"dump \"unterminated\n", "test.scenario:1: unterminated quote"},
    };
    for (const Case& c : cases) {
        auto done = Run(c.script);
        ASSERT_FALSE(done) << c.script;
        EXPECT_EQ(done.error(), c.error);
    }
}

// Values and arguments that once crashed the runner, wrapped or did the wrong thing.
TEST_F(ScenarioTest, OutOfRangeAndHostileValuesAreRefusedNamingTheLine) {
    // The script is a std::string because one case is built by joining; mentions needs to be only
    // a part of the message.
    struct Case {
        std::string script;
        const char* mentions;
    };
    // Each number sits just past some limit or far beyond it. 4294967296 is 2 to the 32nd, which
    // cut to 32 bits would be 0 and pass as a good value or index; -2147483649 is one below the
    // smallest int; 1e39 fits a double but not a float.
    const Case cases[] = {
        {"set \"Stage\" Holder.count 1e999\n", "number overflow"},
        {"set \"Stage\" Holder.count 4294967296\n", "out of range"},
        {"set \"Stage\" Holder.count -2147483649\n", "out of range"},
        {"set \"Stage\" Holder.ratio 1e300\n", "out of range"},
        {"set \"Stage\" Holder.offset [0,1e39,0]\n", "out of range"},
        {"set \"Stage\" Holder.list " + std::string(10000, '[') + std::string(10000, ']') + "\n",
         "nested deeper"},
        {"set \"Stage\" Holder[4294967296].count 1\n", "bad component index"},
        {"call \"Stage\" Holder.Add 4294967296\n", "out of range"},
        {"set \"Stage\" Holder.label \"\xff\xfe\"\n", "not valid UTF-8"},
        {"load 4294967296\n", "no scene \"4294967296\""},
        {"load -4294967296\n", "no scene"},
        {"seconds 1e300\n", "seconds expects at most"},
        {"frames 10000001\n", "frames expects at most 10000000"},
        {"destroy \"Stage[4294967296]\"\n", "no object at"},
        {"destroy \"Stage/Prop[99999999999999999999]\"\n", "no object at"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Run("load 0\n"));
        auto done = Run(c.script);
        // Cut short so that the case with 20000 brackets does not flood the report.
        ASSERT_FALSE(done) << c.script.substr(0, 60);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(done.error().rfind("test.scenario:1: ", 0), 0u) << done.error();
        EXPECT_NE(done.error().find(c.mentions), std::string::npos) << done.error();
        ASSERT_NE(w.world().FindByPath("Stage"), nullptr)
            << "a wrapped index must not name Stage itself";
        // A refused line must leave the field as loaded: a wrapped set would show 0 here.
        EXPECT_EQ(w.world().FindByPath("Stage")->GetComponent<Holder>()->count, 1);
    }
    // The lookup is also asked directly, without the runner, while Stage from the last load still
    // stands.
    EXPECT_EQ(w.world().FindByPath("Stage[4294967296]"), nullptr);
    // The accepted edges: zero frames, zero seconds and the largest int.
    EXPECT_TRUE(Run("frames 0\nseconds 0\nset \"Stage\" Holder.count 2147483647\n"));

    // This device never reaches an end of file, so it has to be refused before it is read through.
    auto device = runner.RunFile("/dev/zero");
    ASSERT_FALSE(device);
    EXPECT_NE(device.error().find("not a regular file"), std::string::npos) << device.error();
}

TEST(HeadlessRunner, ExitsNonZeroOnABadLineAndZeroOnAFullRun) {
    std::string bad = ::testing::TempDir() + "/bad.scenario";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // binary opens it.
    std::ofstream(bad) << "frames 1\nfly away\n";
    std::string good = ::testing::TempDir() + "/good.scenario";
    std::ofstream(good) << "load \"Demo\"\nframes 2\n";
    auto run = [](const std::string& scenario) {
        // The pipe carries standard output only, so standard error is joined to it to catch the
        // message.
        std::string command = std::string(IRONWAY_BINARY) + " --headless --store :memory: --scenario " + scenario + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // Waits for the child, after its output has been read to the end, and gives a wait status
        // from which the exit code is taken.
        int status = pclose(pipe);
        return std::make_pair(WEXITSTATUS(status), output);
    };
    auto [badStatus, badOutput] = run(bad);
    EXPECT_NE(badStatus, 0);
    EXPECT_NE(badOutput.find("bad.scenario:2: unknown command \"fly\""), std::string::npos) << badOutput;
    auto [goodStatus, goodOutput] = run(good);
    EXPECT_EQ(goodStatus, 0) << goodOutput;
}

namespace {

// Every file under a folder, by name, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& folder) {
    // Sorted by path, so two snapshots compare equal whatever order the folder is walked in, and
    // an added, removed or changed file makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The environment is written as NAME=value before the command, so the shell sets it for that one
// run and this process keeps its own.
int RunBinary(const std::string& environment, const std::string& arguments) {
    std::string command = environment + " " + std::string(IRONWAY_BINARY) + " " + arguments + " >/dev/null 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
}

}  // namespace

TEST(HeadlessRunner, WithoutAStoreNamedItLeavesThePlayersStoreByteForByte) {
    // The player's own store, where the game keeps it for this (made-up) home folder.
    std::string home = ::testing::TempDir() + "/player_home";
    // Files left by an earlier run would otherwise be part of the snapshot.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // Both variables point below home, so a store placed by either one falls inside the compared
    // folder.
    std::string environment = "HOME=" + home + " XDG_DATA_HOME=" + home + "/data";
    std::string playerStore = home + "/data/ironway/prefs.db";
    std::string progress = ::testing::TempDir() + "/progress.scenario";
    std::ofstream(progress) << "prefs.int CurrentLevel 7\nprefs.int SelectedLevel 6\nprefs.int MODE 1\n"
                               "prefs.int TotalCoins 4321\n";
    // This run names the player's store on purpose, to fill it; the later one names none.
    ASSERT_EQ(RunBinary(environment, "--headless --store " + playerStore + " --scenario " + progress), 0);
    const auto before = FilesUnder(home);
    // Without a store in place the comparison at the end would have nothing to protect.
    ASSERT_TRUE(before.count(playerStore));

    // The README's career run plays a level and writes its progress, into a store of its own.
    std::string career = std::string(IRONWAY_SOURCE_DIR) + "/content/scenarios/career_run.scenario";
    ASSERT_EQ(RunBinary(environment, "--headless --scenario " + career), 0);
    EXPECT_EQ(FilesUnder(home), before);
}
