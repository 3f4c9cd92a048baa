/*
 * Reads six tunables from the declared settings and returns them as a NavMeshSettings, replacing a
 * value outside its range with the struct's own initialiser. Declared passes each through one
 * local check; the fields without a setting, such as maxCells and the region sizes, keep their
 * initialisers.
 */
#include "engine/nav/NavMeshSettings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/settings/Setting.h"

namespace engine {
namespace {

const Setting<double> kCellSize{"nav.cellSize", 0.3,
                                "horizontal voxel size of the navigation mesh build, metres"};
const Setting<double> kCellHeight{"nav.cellHeight", 0.1,
                                  "vertical voxel size of the navigation mesh build, metres"};
const Setting<double> kAgentRadius{"nav.agentRadius", 0.5,
                                   "walls keep this far from the walkable area, metres"};
const Setting<double> kAgentHeight{"nav.agentHeight", 2.0,
                                   "lowest ceiling an agent walks under, metres"};
const Setting<double> kAgentMaxClimb{"nav.agentMaxClimb", 0.4,
                                     "highest step an agent walks up, metres"};
const Setting<double> kAgentMaxSlope{"nav.agentMaxSlope", 45.0, "steepest walkable slope, degrees"};

}  // namespace

NavMeshSettings NavMeshSettings::Declared() {
    NavMeshSettings s;
    // Nonsense from a settings file (NaN, zero cells, a kilometre-wide agent) falls back to
    // the built-in value with a warning rather than break or overflow the build.
    auto within = [](const Setting<double>& setting, double low, double high, bool lowIncluded,
                     float fallback) {
        double v = setting.value();
        // Comparisons with NaN are false, so NaN is rejected without a test of its own. A cell
        // size of 0 fails 0 >= 0.01 and becomes 0.3.
        bool ok = (lowIncluded ? v >= low : v > low) && v <= high;
        if (ok) return static_cast<float>(v);
        // NaN differs from everything, the default included, so it is reported as well.
        if (v != setting.defaultValue()) {
            LogError(fmt::format("settings: \"{}\" must be {} {} and at most {}, got {}; using {}",
                                 setting.name(), lowIncluded ? "at least" : "above", low, high, v,
                                 fallback));
        }
        return fallback;
    };
    // The fallback argument is the field's initialiser, read before the result overwrites it.
    s.cellSize = within(kCellSize, 0.01, 10.0, true, s.cellSize);
    s.cellHeight = within(kCellHeight, 0.01, 10.0, true, s.cellHeight);
    s.agentRadius = within(kAgentRadius, 0.0, 50.0, true, s.agentRadius);
    // Low end excluded: a height of 0 is refused, while a radius or climb of 0 is allowed.
    s.agentHeight = within(kAgentHeight, 0.0, 100.0, false, s.agentHeight);
    s.agentMaxClimb = within(kAgentMaxClimb, 0.0, 100.0, true, s.agentMaxClimb);
    s.agentMaxSlope = within(kAgentMaxSlope, 0.0, 90.0, false, s.agentMaxSlope);
    return s;
}

}  // namespace engine
