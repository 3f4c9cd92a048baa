/*
 * Logs a missing reference once, however often the caller runs into it, so a check made every
 * frame does not flood the log.
 */
#include "kits/fpskit/KitLog.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace fpskit {

void ReportMissingField(const engine::Component& component, std::string_view field) {
    // Keyed by the whole line, so the same field is reported again for a component at another
    // path, while two objects sharing a path and type share one report.
    static std::unordered_set<std::string> reported;
    const engine::TypeInfo* type = component.type();
    std::string line = fmt::format("{} on \"{}\": {} is not set", type ? type->name : "component",
                                   engine::World::PathOf(component.gameObject()), field);
    if (reported.insert(line).second) engine::LogError(line);
}

}  // namespace fpskit
