// A long mesh (a track section, a whole ground) cut into runs of consecutive triangles, each
// with its own bounding sphere, so that the renderer can leave out the runs out of view or too
// far for their detail. Meshes built along a line or row by row keep neighbouring triangles
// together in their index list, so runs in index order are compact in space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Frustum.h"

namespace engine {

struct MeshCluster {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    BoundingSphere bounds;
};

// Runs of up to `trianglesPerCluster` triangles over `indices` (three per triangle, all within
// `vertices`); none for a mesh no larger than one run, which is drawn whole.
std::vector<MeshCluster> SplitIntoClusters(const std::vector<Vector3>& vertices,
                                           const std::vector<uint32_t>& indices,
                                           uint32_t trianglesPerCluster);

}  // namespace engine
