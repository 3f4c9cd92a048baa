// A missing editor reference stops the operation that needed it and is reported once per
// component and field, not every frame.
#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace game {

// Writes "<Type> on \"<path>\": <field> is not set" the first time for this component and field.
void ReportMissing(const engine::Component& component, std::string_view field);

}  // namespace game
