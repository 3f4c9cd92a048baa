// The state of the running world as JSON: the headless runner's `dump` and tools rely on
// this shape (scene, clocks, prefs, log, objects in hierarchy order with their components).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class World;

nlohmann::json DumpState(const World& world);

// Modules add top-level sections of their own ("prefs" comes from the preference store).
bool RegisterDumpSection(std::string name, std::function<nlohmann::json()> produce);

}  // namespace engine
