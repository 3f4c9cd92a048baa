// The kit's error line for a reference its component needs and does not have.
#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace fpskit {

// Writes "<Type> on \"<path>\": <field> is not set" once per component and field.
void ReportMissingField(const engine::Component& component, std::string_view field);

}  // namespace fpskit
