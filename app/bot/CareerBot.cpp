#include "app/bot/CareerBot.h"

#include <fmt/format.h>

#include <chrono>

#include "app/bot/BotHands.h"
#include "app/bot/LevelRun.h"
#include "app/bot/MenuPath.h"
#include "app/runner/Scenario.h"
#include "engine/core/World.h"

namespace bot {

engine::Result<LevelRange> ParseLevelRange(const std::string& text) {
    const auto bad = [&] {
        return engine::Error{
            fmt::format("--levels expects N or A-B with levels from 1 to 10, got \"{}\"", text)};
    };
    const auto whole = [](const std::string& part, int& out) {
        if (part.empty() || part.size() > 2 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        out = std::stoi(part);
        return true;
    };
    LevelRange range;
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!whole(text, range.first)) return bad();
        range.last = range.first;
    } else if (!whole(text.substr(0, dash), range.first) ||
               !whole(text.substr(dash + 1), range.last)) {
        return bad();
    }
    if (range.first < 1 || range.last > 10 || range.first > range.last) return bad();
    return range;
}

std::vector<LevelResult> CareerBot::Play(LevelRange levels) {
    using Clock = std::chrono::steady_clock;
    BotHands hands(mScenario);
    std::vector<LevelResult> results;
    // The save the bot plays from: one that has come as far as the first level asked for.
    (void)mScenario.RunLine({{"prefs.int"}, {"CurrentLevel"}, {std::to_string(levels.first)}});
    (void)mScenario.RunLine({{"load"}, {"1"}});
    for (int level = levels.first; level <= levels.last; ++level) {
        const Clock::time_point start = Clock::now();
        MenuPath menu(mWorld, hands);
        engine::Result<void> chosen = menu.StartLevel(level);
        LevelResult result;
        if (!chosen) {
            result.level = level;
            result.reason = chosen.error();
        } else {
            result = LevelRun(mWorld, hands, level).Play();
        }
        result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        results.push_back(result);
        // A level lost stays locked for the next; try it again no further.
        if (!result.won) {
            for (int rest = level + 1; rest <= levels.last; ++rest) {
                LevelResult skipped;
                skipped.level = rest;
                skipped.reason = "locked";
                results.push_back(skipped);
            }
            break;
        }
    }
    return results;
}

}  // namespace bot
