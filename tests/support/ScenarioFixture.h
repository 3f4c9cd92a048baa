// A test that plays scenario lines on the game's own content and checks the dumped state.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/runner/Scenario.h"
#include "tests/support/ScenarioState.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// A dump file of its own for the running test: ctest runs a suite's tests side by side, and
// other checkouts may run the same suite at the same time, so the name carries the process id
// and the test's name.
std::string DumpPath(const std::string& prefix);

class ScenarioFixture : public ::testing::Test {
protected:
    // name names the script in the runner's messages ("name.scenario") and starts the dump
    // files' names.
    explicit ScenarioFixture(std::string name);
    ~ScenarioFixture() override;

    // Runs the script, then dumps the state and reads it back; a script that stops with an
    // error fails the test with the runner's message.
    ScenarioState Run(const std::string& script);

    TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};

private:
    std::string mName;
};

}  // namespace testing_support
