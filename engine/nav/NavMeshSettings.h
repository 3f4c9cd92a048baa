// Tunables of the navigation mesh build; a world starts from the declared settings "nav.*".
#pragma once

#include <cstdint>

namespace engine {

struct NavMeshSettings {
    float cellSize = 0.3f;        // horizontal voxel size of the build, metres
    float cellHeight = 0.1f;      // vertical voxel size, metres (also the height error)
    float agentRadius = 0.5f;     // walls are kept this far from the walkable area
    float agentHeight = 2.0f;     // lowest ceiling an agent fits under
    float agentMaxClimb = 0.4f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees
    float maxEdgeLength = 12.0f;  // longest polygon edge along a border, metres
    float regionMinSize = 8.0f;   // islands smaller than this many cells across are dropped
    float regionMergeSize = 20.0f;
    // Grids larger than this many cells are built with coarser cells rather than run out of memory.
    int64_t maxCells = 4'000'000;

    // From the settings file (or the defaults above where it says nothing).
    static NavMeshSettings Declared();
};

}  // namespace engine
