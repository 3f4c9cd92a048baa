/*
 * Turns a bad weapon setting into an error line and remembers each line logged, so a check
 * repeated every frame does not flood the log.
 */
#include "game/weapons/WeaponSettingCheck.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

void ReportBadSetting(const engine::Component& component, std::string_view field,
                      std::string_view problem) {
    static std::unordered_set<std::string> reported;
    const engine::TypeInfo* type = component.type();
    std::string path = engine::World::PathOf(component.gameObject());
    std::string line =
        fmt::format("{} on \"{}\": {} {}", type ? type->name : "component", path, field, problem);
    // The whole line is the key and it includes the value, so a setting that goes from -1 to -2 is
    // logged again.
    if (reported.insert(line).second) engine::LogError(line);
}

bool RequireAboveZero(const engine::Component& component, std::string_view field, float value) {
    // NaN fails this comparison too and is reported.
    if (value > 0.0f) return true;
    ReportBadSetting(component, field, fmt::format("must be above 0 (is {})", value));
    return false;
}

}  // namespace game
