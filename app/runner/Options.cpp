/*
 * Turns the command line into one Options value or the first error found. ParseOptions walks the
 * arguments once from left to right, and options with a value consume the argument after them.
 * Numeric text goes through Number or Whole, which accept it only when the entire text is a
 * number. Rules that involve several options are checked after the walk, so the order in which
 * options are given does not matter to them.
 */
#include "app/runner/Options.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace runner {
namespace {

// std::stod stops at the first character it cannot use, so the length check is what rejects
// "0.5x". The finite check rejects "inf" and "nan", which stod accepts. Text that is no number or
// is out of range throws, and ends in the same error.
engine::Result<double> Number(const std::string& option, const std::string& text) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    return engine::Error{fmt::format("{} expects a number, got \"{}\"", option, text)};
}

// The length check refuses "2.5" and "1e3", where std::stoll would stop after the first digit and
// return 2 or 1.
engine::Result<long long> Whole(const std::string& option, const std::string& text) {
    try {
        size_t used = 0;
        long long value = std::stoll(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return engine::Error{fmt::format("{} expects a whole number, got \"{}\"", option, text)};
}

}  // namespace

const char* Usage() {
    return "usage: ironway [--headless] [--scenario FILE] [--seed N] [--settings FILE]\n"
           "               [--store FILE|:memory:] [--frame-time S] [--scene N]\n"
           "               [--screenshot FILE.png --frames N] [--stats] [--dump-on-exit FILE]\n"
           "               [--log-lines N] [--record FILE] [--bot career [--levels A-B]]\n"
           "               (with --bot, --record DIR-or-FILE writes each level's replay)\n";
}

engine::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop does not read it again as an option. `a` still
        // refers to the option's own name, which the error messages need. The next argument is
        // taken whatever it looks like, even if it starts with dashes.
        auto value = [&]() -> engine::Result<std::string> {
            if (i + 1 >= args.size()) return engine::Error{fmt::format("{} needs a value", a)};
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scenario" || a == "--settings" || a == "--store" ||
                   a == "--screenshot" || a == "--dump-on-exit" || a == "--record" ||
                   a == "--bot" || a == "--levels") {
            auto v = value();
            if (!v) return engine::Error{v.error()};
            if (a == "--scenario") o.scenario = v.value();
            if (a == "--settings") o.settings = v.value();
            if (a == "--store") o.store = v.value();
            if (a == "--screenshot") o.screenshot = v.value();
            if (a == "--dump-on-exit") o.dumpOnExit = v.value();
            if (a == "--record") o.record = v.value();
            if (a == "--bot") o.bot = v.value();
            if (a == "--levels") o.botLevels = v.value();
        } else if (a == "--seed" || a == "--frames" || a == "--scene" || a == "--log-lines") {
            auto v = value();
            if (!v) return engine::Error{v.error()};
            auto n = Whole(a, v.value());
            if (!n) return engine::Error{n.error()};
            // A negative --log-lines would be confused with the -1 that means unset, and a
            // negative seed would wrap to a huge unsigned number.
            if (n.value() < 0) return engine::Error{fmt::format("{} must not be negative", a)};
            if (a == "--seed") o.seed = static_cast<uint64_t>(n.value());
            // Frames and scene are stored as int, so the limit must be checked before the casts
            // below. The seed keeps the whole positive long long range.
            if (a != "--seed" && n.value() > INT32_MAX) {
                return engine::Error{fmt::format("{} must be at most {}", a, INT32_MAX)};
            }
            if (a == "--log-lines") o.logLines = n.value();
            if (a == "--frames") o.frames = static_cast<int>(n.value());
            if (a == "--scene") o.scene = static_cast<int>(n.value());
        } else if (a == "--frame-time") {
            auto v = value();
            if (!v) return engine::Error{v.error()};
            auto n = Number(a, v.value());
            if (!n) return engine::Error{n.error()};
            // Zero is refused and one second is still allowed.
            if (!(n.value() > 0.0 && n.value() <= 1.0)) {
                return engine::Error{"--frame-time must be above 0 and at most 1 second"};
            }
            o.frameTime = n.value();
        } else {
            return engine::Error{fmt::format("unknown option \"{}\"", a)};
        }
    }
    if (!o.bot.empty() && !o.scenario.empty())
        return engine::Error{"--bot and --scenario exclude each other"};
    // main picks the headless path by this flag alone, so --bot works without --headless being
    // typed.
    if (!o.bot.empty()) o.headless = true;
    if (o.headless && o.scenario.empty() && o.bot.empty()) {
        return engine::Error{"--headless needs --scenario FILE"};
    }
    return o;
}

}  // namespace runner
