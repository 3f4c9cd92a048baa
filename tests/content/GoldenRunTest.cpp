// The golden run: a career level driven at full throttle from a fixed seed, sampled every
// second and compared with checked-in values. Regenerate only on purpose, in the commit that
// changes the behaviour: IRONWAY_UPDATE_GOLDEN=1 on this test rewrites the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/harness/StateDump.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;

namespace {

// Plays one level from a fixed seed, takes the train's speed and some part positions after each 60
// frames, and compares the 30 samples with a JSON file. Content folder, in-memory prefs and seed
// are set before the world is made, so that the run starts from the same state each time. With the
// environment variable set, the samples replace the file and nothing is compared.
const char* kGoldenFile = IRONWAY_SOURCE_DIR "/tests/fixtures/golden/career_run.json";
const char* kSampled[] = {"Train/Engine/Body", "Train/Engine/FrontAxle", "Train/Car1/Body",
                          "Train/Car3/Body", "Train/Car3/BackAxle"};

json Sample(const engine::World& world) {
    json state = engine::DumpState(world);
    json sample = json::object();
    // An object missing from the dump adds no key, which the size check in ExpectClose then
    // reports.
    for (const json& o : state["objects"]) {
        std::string path = o["path"];
        if (path == "Train") sample["speed"] = o["components"]["TrainManager"]["Speed"];
        for (const char* wanted : kSampled) {
            if (path == wanted) sample[path] = o["position"];
        }
    }
    return sample;
}

void ExpectClose(const json& expected, const json& actual, const std::string& where) {
    if (expected.is_number()) {
        // Numbers may differ by 0.001; text, booleans and nulls must match exactly.
        EXPECT_NEAR(expected.get<double>(), actual.get<double>(), 1e-3) << where;
    } else if (expected.is_array() || expected.is_object()) {
        // Checked before the elements are looked up. A failure leaves only this call, so the
        // caller goes on to the neighbouring values.
        ASSERT_EQ(expected.size(), actual.size()) << where;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // The place grows with each level, as in "second 5/speed", so a failure names the
            // value that moved.
            std::string key = expected.is_object() ? it.key() : std::to_string(it - expected.begin());
            ExpectClose(it.value(), expected.is_object() ? actual.at(it.key()) : actual.at(it - expected.begin()),
                        where + "/" + key);
        }
    } else {
        EXPECT_EQ(expected, actual) << where;
    }
}

}  // namespace

TEST(GoldenRun, TheTrainRunsTheSameWayEveryTime) {
    engine::SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    engine::SetLogEcho(false);
    engine::PlayerPrefs::OpenInMemory();
    engine::Random::Seed(7);
    testing_support::TestWorld w;
    runner::ScenarioRunner scenario(w.world(), 1.0 / 60.0);
    auto started = scenario.RunText("prefs.clear\nprefs.int MODE 0\nprefs.int SelectedLevel 1\n"
                                    "prefs.int CurrentLevel 1\nload \"3. Gameplay\"\n",
                                    "golden.scenario");
    ASSERT_TRUE(started) << started.error();
    json samples = json::array();
    for (int second = 0; second < 30; ++second) {
        // 60 frames of a sixtieth make one second, so sample 0 is the state after second 1.
        scenario.Frames(60);
        samples.push_back(Sample(w.world()));
    }
    // Put back before the skip and the assertions below, which can leave the test early.
    engine::SetLogEcho(true);
    engine::PlayerPrefs::Close();
    // Only the variable's presence is tested, so even a value of 0 rewrites the file.
    if (std::getenv("IRONWAY_UPDATE_GOLDEN")) {
        std::ofstream(kGoldenFile) << samples.dump(1) << "\n";
        GTEST_SKIP() << "golden values rewritten";
    }
    std::ifstream in(kGoldenFile);
    ASSERT_TRUE(in) << kGoldenFile << " is missing: run with IRONWAY_UPDATE_GOLDEN=1";
    json golden = json::parse(in);
    ASSERT_EQ(golden.size(), samples.size());
    for (size_t i = 0; i < golden.size(); ++i) ExpectClose(golden[i], samples[i], "second " + std::to_string(i + 1));
}
