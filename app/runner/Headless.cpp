#include "app/runner/Headless.h"

#include <cstdio>

#include "app/runner/Scenario.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace runner {

int RunHeadless(const Options& options) {
    engine::Random::Seed(options.seed);
    engine::World world;
    ScenarioRunner scenario(world, options.frameTime);
    engine::Result<void> done = scenario.RunFile(options.scenario);
    if (!done) {
        std::fprintf(stderr, "error: %s\n", done.error().c_str());
        return 1;
    }
    return 0;
}

}  // namespace runner
