/*
 * Keeps scenario command handlers in one map keyed by name; registering a name again replaces its
 * handler, and lookups take a string_view without building a std::string.
 */
#include "engine/harness/ScenarioCommands.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ScenarioHandler, std::less<>>& Commands() {
    static std::map<std::string, ScenarioHandler, std::less<>> commands;
    return commands;
}
}  // namespace

bool RegisterScenarioCommand(std::string name, ScenarioHandler handler) {
    Commands()[std::move(name)] = std::move(handler);
    return true;
}

const ScenarioHandler* FindScenarioCommand(std::string_view name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

}  // namespace engine
