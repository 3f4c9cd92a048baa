/*
 * Builds one line of text from the reporting component's type, its object's path and what it
 * lacks, and logs that text only if it has not been logged before. Both reports share one set of
 * seen lines, so a component can report from its per-frame update without flooding the log.
 */
#include "game/core/MissingReference.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

namespace {
// "<Type> on \"<path>\"": the object and the component that found something missing.
std::string Owner(const engine::Component& component) {
    const engine::TypeInfo* type = component.type();
    return fmt::format("{} on \"{}\"", type ? type->name : "component",
                       engine::World::PathOf(component.gameObject()));
}
// True the first time a line is seen.
bool FirstTime(const std::string& line) {
    // The set lasts as long as the process and is keyed by the full text, so two objects with the
    // same type and path share one report.
    static std::unordered_set<std::string> reported;
    return reported.insert(line).second;
}
}  // namespace

void ReportMissing(const engine::Component& component, std::string_view field) {
    std::string line = fmt::format("{}: {} is not set", Owner(component), field);
    if (FirstTime(line)) engine::LogError(line);
}

void ReportMissingService(const engine::Component& component, std::string_view service,
                          std::string_view effect) {
    std::string line = fmt::format("{}: no {} running; {}", Owner(component), service, effect);
    if (FirstTime(line)) engine::Log(line);
}

}  // namespace game
