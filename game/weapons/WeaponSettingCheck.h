// Editor values a weapon cannot work with (a zero magazine, a negative range) are reported
// once per component and field, and the operation that needed them stops.
#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace game {

// Writes "<Type> on \"<path>\": <field> <problem>" the first time for this component, field
// and problem.
void ReportBadSetting(const engine::Component& component, std::string_view field,
                      std::string_view problem);

// True when `value` is above zero; otherwise writes
// "<Type> on \"<path>\": <field> must be above 0 (is <value>)" the first time and answers false.
bool RequireAboveZero(const engine::Component& component, std::string_view field, float value);

}  // namespace game
