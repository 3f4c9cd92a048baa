// Voxelises navigation geometry with Recast and packs the walkable polygons for Detour.
#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class NavMeshBuilder {
public:
    // The packed tile of a single-tile navigation mesh, or what stopped the build.
    static Result<std::vector<unsigned char>> Build(const NavGeometry& geometry,
                                                    const NavMeshSettings& settings);
};

}  // namespace engine
