/*
 * Checks the bot's name and level range, plays the levels with the log's echo off, prints the
 * result table and turns the outcome into the exit code.
 */
#include "app/bot/BotCommand.h"

#include <cstdio>

#include "app/bot/CareerBot.h"
#include "app/bot/ResultTable.h"
#include "engine/core/Log.h"

namespace bot {

int RunBotCommand(const runner::Options& options) {
    if (options.bot != "career") {
        std::fprintf(stderr, "error: --bot knows only \"career\", got \"%s\"\n",
                     options.bot.c_str());
        return 2;
    }
    engine::Result<LevelRange> levels = ParseLevelRange(options.botLevels);
    if (!levels) {
        std::fprintf(stderr, "error: %s\n", levels.error().c_str());
        return 2;
    }
    // The table is the bot's output; the game's log stays in the run (and its dumps).
    engine::SetLogEcho(false);
    std::vector<LevelResult> results =
        CareerBot({options.seed, options.frameTime, options.record}).Play(levels.value());
    engine::SetLogEcho(true);
    std::printf("%s", FormatResultTable(results).c_str());
    std::fflush(stdout);
    // Levels skipped after a loss have won false too, so one unwon row settles the code; 2 is
    // returned only before play starts.
    for (const LevelResult& r : results) {
        if (!r.won) return 1;
    }
    return 0;
}

}  // namespace bot
