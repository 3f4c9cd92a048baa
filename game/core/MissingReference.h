// The one rule for what a component needs and does not find: a missing editor reference, or
// a service the scene runs without, stops the operation that needed it and is reported once
// per object and field (or service), not every frame. The run, the front end, the ads, the
// player and the enemies all report through here.
#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace game {

// Writes "<Type> on \"<path>\": <field> is not set" the first time for this component and field.
void ReportMissing(const engine::Component& component, std::string_view field);

// A service that is not running, as in a scene opened on its own: one info line the first
// time for this component and service, "<Type> on \"<path>\": no <service> running; <effect>".
void ReportMissingService(const engine::Component& component, std::string_view service,
                          std::string_view effect);

}  // namespace game
