#include "app/runner/Headless.h"

#include <cstdio>

#include "app/runner/Scenario.h"
#include "app/runner/Session.h"
#include "engine/core/World.h"

namespace runner {

int RunHeadless(const Options& options) {
    engine::Result<void> started = StartSession(options);
    if (!started) {
        std::fprintf(stderr, "error: %s\n", started.error().c_str());
        return 2;
    }
    int status = 0;
    {
        engine::World world;
        ScenarioRunner scenario(world, options.frameTime);
        engine::Result<void> done = scenario.RunFile(options.scenario);
        if (!done) {
            std::fprintf(stderr, "error: %s\n", done.error().c_str());
            status = 1;
        }
    }
    EndSession();
    return status;
}

}  // namespace runner
