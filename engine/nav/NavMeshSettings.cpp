#include "engine/nav/NavMeshSettings.h"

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
    // Nonsense from a settings file falls back to the built-in value rather than break builds.
    auto positive = [](const Setting<double>& setting, float fallback) {
        return setting.value() > 0.0 ? static_cast<float>(setting.value()) : fallback;
    };
    auto nonNegative = [](const Setting<double>& setting, float fallback) {
        return setting.value() >= 0.0 ? static_cast<float>(setting.value()) : fallback;
    };
    s.cellSize = positive(kCellSize, s.cellSize);
    s.cellHeight = positive(kCellHeight, s.cellHeight);
    s.agentRadius = nonNegative(kAgentRadius, s.agentRadius);
    s.agentHeight = positive(kAgentHeight, s.agentHeight);
    s.agentMaxClimb = nonNegative(kAgentMaxClimb, s.agentMaxClimb);
    s.agentMaxSlope = positive(kAgentMaxSlope, s.agentMaxSlope);
    return s;
}

}  // namespace engine
