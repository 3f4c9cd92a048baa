#include "app/runner/Headless.h"

#include <cstdio>

#include "app/runner/Scenario.h"
#include "app/runner/Session.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace runner {

int RunHeadless(const Options& options) {
    // A headless run is a tool's run (a test, a benchmark, a bug report): it keeps the
    // player's saved progress out of it unless --store names a store.
    Options session = options;
    if (session.store.empty()) session.store = ":memory:";
    engine::Result<void> started = StartSession(session);
    if (!started) {
        engine::FlushLog();
        std::fprintf(stderr, "error: %s\n", started.error().c_str());
        return 2;
    }
    int status = 0;
    {
        engine::World world;
        ScenarioRunner scenario(world, options.frameTime);
        engine::Result<void> done = scenario.RunFile(options.scenario);
        if (!done) {
            engine::FlushLog();
            std::fprintf(stderr, "error: %s\n", done.error().c_str());
            status = 1;
        }
    }
    EndSession();
    return status;
}

}  // namespace runner
