// The command line shared by the headless runner and the desktop client.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace runner {

struct Options {
    bool headless = false;
    std::string scenario;            // --scenario FILE
    std::string bot;                 // --bot career: the play-testing bot instead of a scenario
    std::string botLevels = "1-10";  // --levels A-B: the career levels the bot plays
    uint64_t seed = 1;               // --seed N
    std::string settings;            // --settings FILE
    std::string store;               // --store FILE (":memory:" for none)
    double frameTime = 1.0 / 60;     // --frame-time S
    std::string record;              // --record FILE: the session as a replay scenario
    // Desktop client.
    std::string screenshot;  // --screenshot FILE.png
    int frames = 0;          // --frames N
    bool stats = false;      // --stats
    std::string dumpOnExit;  // --dump-on-exit FILE: the state dump when the window closes
    int scene = -1;          // --scene N: the first scene (default: the build table's first)
    bool help = false;
    // --log-lines N: the log keeps only the latest N lines (0: every line). Unset, the
    // headless runner keeps every line and the client follows the log.clientLines setting.
    long long logLines = -1;
};

engine::Result<Options> ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace runner
