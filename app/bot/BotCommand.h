// `ironway --headless --bot career [--levels A-B]`: the bot's run and its printed table.
#pragma once

#include "app/runner/Options.h"

namespace engine {
class World;
}

namespace runner {
class ScenarioRunner;
}

namespace bot {

// 0 when every level asked for was won, 1 when one was lost, 2 for a bad command line.
int RunBotCommand(engine::World& world, runner::ScenarioRunner& scenario,
                  const runner::Options& options);

}  // namespace bot
