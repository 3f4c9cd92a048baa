/*
 * Runs a script with a dump command added at its end, then loads the file that command names. Log
 * echo stays off from the fixture's constructor to its destructor.
 */
#include "tests/support/ScenarioFixture.h"

#include <unistd.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace testing_support {

std::string DumpPath(const std::string& prefix) {
    return ::testing::TempDir() + "/" + prefix + "_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
}

ScenarioFixture::ScenarioFixture(std::string name) : mName(std::move(name)) {
    engine::SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    engine::SetLogEcho(false);
}

ScenarioFixture::~ScenarioFixture() {
    engine::SetLogEcho(true);
}

ScenarioState ScenarioFixture::Run(const std::string& script) {
    const std::string path = DumpPath(mName);
    // The newline before dump keeps it off the script's last line when that line has no ending of
    // its own.
    auto done = runner.RunText(script + "\ndump " + path + "\n", mName + ".scenario");
    EXPECT_TRUE(done) << done.error();
    return ScenarioState::Load(path);
}

}  // namespace testing_support
