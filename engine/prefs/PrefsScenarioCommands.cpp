// Scenario commands that set up the preference store before or during a run:
//   prefs.int KEY VALUE    prefs.float KEY VALUE    prefs.string KEY "VALUE"    prefs.clear
#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ScenarioCommands.h"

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

}  // namespace
}  // namespace engine
