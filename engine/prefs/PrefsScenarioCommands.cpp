// Scenario commands that set up the preference store before or during a run:
//   prefs.int KEY VALUE    prefs.float KEY VALUE    prefs.string KEY "VALUE"    prefs.clear
//   prefs.flush [LABEL]    waits until every write so far is committed, then prints one line,
//                          `flushed LABEL {entries}`, so that a harness that kills the game
//                          knows what the store must keep (the entries as the dump has them)
#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/harness/ScenarioCommands.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

Result<void> Usage(const char* command, const char* value) {
    return Error{fmt::format("usage: {} KEY {}", command, value)};
}

const bool kInt =
    RegisterScenarioCommand("prefs.int", [](const ScenarioArgs& args) -> Result<void> {
        if (args.size() != 2) return Usage("prefs.int", "VALUE");
        const std::string& text = args[1];
        errno = 0;
        char* end = nullptr;
        long long value = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno == ERANGE ||
            value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            return Error{fmt::format("prefs.int expects a 32-bit whole number, got \"{}\"", text)};
        }
        PlayerPrefs::SetInt(args[0], static_cast<int32_t>(value));
        return {};
    });

const bool kFloat =
    RegisterScenarioCommand("prefs.float", [](const ScenarioArgs& args) -> Result<void> {
        if (args.size() != 2) return Usage("prefs.float", "VALUE");
        const std::string& text = args[1];
        char* end = nullptr;
        float value = std::strtof(text.c_str(), &end);
        if (text.empty() || *end != '\0') {
            return Error{fmt::format("prefs.float expects a number, got \"{}\"", text)};
        }
        PlayerPrefs::SetFloat(args[0], value);
        return {};
    });

const bool kString =
    RegisterScenarioCommand("prefs.string", [](const ScenarioArgs& args) -> Result<void> {
        if (args.size() != 2) return Usage("prefs.string", "\"VALUE\"");
        PlayerPrefs::SetString(args[0], args[1]);
        return {};
    });

const bool kClear =
    RegisterScenarioCommand("prefs.clear", [](const ScenarioArgs& args) -> Result<void> {
        if (!args.empty()) return Error{"usage: prefs.clear"};
        PlayerPrefs::DeleteAll();
        return {};
    });

const bool kFlush =
    RegisterScenarioCommand("prefs.flush", [](const ScenarioArgs& args) -> Result<void> {
        if (args.size() > 1) return Error{"usage: prefs.flush [LABEL]"};
        auto flushed = PlayerPrefs::store().Flush();
        if (!flushed) return Error{"prefs.flush: " + flushed.error()};
        std::string line = fmt::format(
            "flushed {} {}\n", args.empty() ? "-" : args[0],
            PlayerPrefs::Entries().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        // Written and pushed out at once: the line must be out before the next write begins.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return {};
    });

}  // namespace
}  // namespace engine
