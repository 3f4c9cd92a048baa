// `ironway --headless --bot career [--levels A-B] [--record DIR-or-FILE]`: the bot's run and its
// printed table.
#pragma once

#include "app/runner/Options.h"

namespace bot {

// 0 when every level asked for was won, 1 when one was lost, 2 for a bad command line. Each
// level is played in a world of its own; with --record each writes its replay.
int RunBotCommand(const runner::Options& options);

}  // namespace bot
