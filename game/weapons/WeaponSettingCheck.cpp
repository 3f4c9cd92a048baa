#include "game/weapons/WeaponSettingCheck.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

bool RequireAboveZero(const engine::Component& component, std::string_view field, float value) {
    if (value > 0.0f) return true;
    static std::unordered_set<std::string> reported;
    const engine::TypeInfo* type = component.type();
    std::string path = engine::World::PathOf(component.gameObject());
    std::string line = fmt::format("{} on \"{}\": {} must be above 0 (is {})",
                                   type ? type->name : "component", path, field, value);
    if (reported.insert(line).second) engine::LogError(line);
    return false;
}

}  // namespace game
