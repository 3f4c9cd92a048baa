// Ironway: the desktop client, or with --headless the scenario runner or the play-testing bot.
#include <cstdio>
#include <string>
#include <vector>

#include "app/bot/BotCommand.h"
#include "app/runner/Headless.h"
#include "app/runner/Options.h"
#if IRONWAY_HAS_CLIENT
#include "app/ironway/Client.h"
#endif
#ifdef IRONWAY_HAS_CLIENT
#include "app/ironway/Client.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Result<runner::Options> options = runner::ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "error: %s\n%s", options.error().c_str(), runner::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", runner::Usage());
        return 0;
    }
    if (options->headless) {
        // The play-testing bot plays in the headless session where a scenario would run.
        return options->bot.empty() ? runner::RunHeadless(*options)
                                    : runner::RunHeadless(*options, &bot::RunBotCommand);
    }
#ifdef IRONWAY_HAS_CLIENT
    return client::RunClient(*options);
#else
    if (!options->scenario.empty()) return runner::RunHeadless(*options);
    std::fprintf(stderr, "error: this build has no desktop client yet; use --headless\n%s",
                 runner::Usage());
    return 2;
#endif
}
