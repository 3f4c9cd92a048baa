/*
 * Plays a range of career levels in order and gives one result per level. Play calls PlayLevel for
 * each, which seeds the random draws, builds a world, goes through the menu and hands over to
 * LevelRun. Worlds are not shared between levels; the stored save is, so the order matters and the
 * first loss ends play.
 */
#include "app/bot/CareerBot.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>

#include "app/bot/BotHands.h"
#include "app/bot/LevelRun.h"
#include "app/bot/MenuPath.h"
#include "app/runner/Recorder.h"
#include "app/runner/Scenario.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace bot {

engine::Result<LevelRange> ParseLevelRange(const std::string& text) {
    const auto bad = [&] {
        return engine::Error{
            fmt::format("--levels expects N or A-B with levels from 1 to 10, got \"{}\"", text)};
    };
    const auto whole = [](const std::string& part, int& out) {
        // Digits only, and two at most, so stoi can neither throw nor overflow; an empty part, as
        // in "-3" or "4-", fails here.
        if (part.empty() || part.size() > 2 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        out = std::stoi(part);
        return true;
    };
    LevelRange range;
    // Splits at the first dash: "3-5" gives 3 and 5, while "1-2-3" leaves "2-3" as its second part
    // and is refused.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!whole(text, range.first)) return bad();
        range.last = range.first;
    } else if (!whole(text.substr(0, dash), range.first) ||
               !whole(text.substr(dash + 1), range.last)) {
        return bad();
    }
    // These three tests bound both ends, turning away "0", "11" and "5-3".
    if (range.first < 1 || range.last > 10 || range.first > range.last) return bad();
    return range;
}

std::string ReplayPath(const std::string& record, int level, bool oneLevel) {
    namespace fs = std::filesystem;
    const fs::path path(record);
    std::error_code error;
    // The trailing slash marks a folder that does not exist yet. record must not be empty, since
    // back() needs a character; PlayLevel calls this only when it is not.
    if (fs::is_directory(path, error) || record.back() == '/')
        return (path / fmt::format("bot-level-{}.scenario", level)).string();
    if (oneLevel) return record;
    fs::path named = path;
    // For level 3, "out/run.scenario" becomes "out/run-3.scenario", so levels do not overwrite
    // each other's replay.
    named.replace_filename(
        fmt::format("{}-{}{}", path.stem().string(), level, path.extension().string()));
    return named.string();
}

LevelResult CareerBot::PlayLevel(int level, bool first, bool oneLevel) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    LevelResult result;
    result.level = level;
    // Comes before the world is built, so draws made while building it follow the seed as well.
    engine::Random::Seed(mSession.seed);
    engine::World world;
    runner::ScenarioRunner scenario(world, mSession.frameTime);
    // The save the bot plays from: one that has come as far as the first level asked for.
    if (first) (void)scenario.RunLine({{"prefs.int"}, {"CurrentLevel"}, {std::to_string(level)}});
    runner::Recorder recorder;
    const std::string path =
        mSession.record.empty() ? "" : ReplayPath(mSession.record, level, oneLevel);
    if (!path.empty()) {
        // A replay that cannot be started ends the level unplayed, with the error as its reason;
        // won stays false, so Play stops there.
        engine::Result<void> begun = recorder.Begin(mSession.seed, path);
        if (!begun) {
            result.reason = begun.error();
            return result;
        }
        scenario.SetRecorder(&recorder);
    }
    BotHands hands(scenario);
    engine::Result<void> menu = scenario.RunLine({{"load"}, {"1"}});
    if (menu) menu = MenuPath(world, hands).StartLevel(level);
    if (!menu) {
        result.reason = menu.error();
    } else {
        // Replaces the whole result, level included; wallSeconds is set again below to take in the
        // loading and the menu.
        result = LevelRun(world, hands, level).Play();
    }
    if (!path.empty() && mSession.dumpEnd) {
        const std::string dump = std::filesystem::path(path).replace_extension(".json").string();
        (void)scenario.RunLine({{"dump"}, {dump, true}});
    }
    // The run's end leaves the store as the game wrote it, for the next level to start from.
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

std::vector<LevelResult> CareerBot::Play(LevelRange levels) {
    std::vector<LevelResult> results;
    const bool oneLevel = levels.first == levels.last;
    for (int level = levels.first; level <= levels.last; ++level) {
        LevelResult result = PlayLevel(level, level == levels.first, oneLevel);
        results.push_back(result);
        // A level lost stays locked for the next; try it again no further.
        if (!result.won) {
            // Each level asked for still gets a row: with 2 to 5 and a loss at 3, levels 4 and 5
            // are listed as locked.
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
