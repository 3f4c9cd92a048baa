// The state of the running world as JSON: the headless runner's `dump` and tools rely on
// this shape (scene, clocks, prefs, log, objects in hierarchy order with their components).
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class World;

nlohmann::json DumpState(const World& world);
// Writes DumpState(world).dump(2) and a newline, byte for byte, but the log one line and the
// objects one object at a time, so neither a long log nor a large scene is ever held whole as
// JSON. Text that is not UTF-8 is written replaced.
void WriteState(const World& world, std::ostream& out);

// Modules add top-level sections of their own ("prefs" comes from the preference store).
bool RegisterDumpSection(std::string name, std::function<nlohmann::json()> produce);
// A section read from the dumped world itself ("scene" comes from its scene manager).
bool RegisterWorldDumpSection(std::string name,
                              std::function<nlohmann::json(const World&)> produce);

}  // namespace engine
