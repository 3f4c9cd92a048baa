// Runs of consecutive triangles with their bounds.
#include "engine/graphics/MeshClusters.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Cuts the index list, in its existing order, into runs of whole triangles, each with its first
// index, index count and bounding sphere. With 100 triangles per cluster, 250 triangles give runs
// of 300, 300 and 150 indices. A mesh that fits in one run gives an empty list.
std::vector<MeshCluster> SplitIntoClusters(const std::vector<Vector3>& vertices,
                                           const std::vector<uint32_t>& indices,
                                           uint32_t trianglesPerCluster) {
    std::vector<MeshCluster> clusters;
    uint32_t run = std::max(trianglesPerCluster, 1u) * 3;
    uint32_t total = static_cast<uint32_t>(indices.size() / 3 * 3);
    if (total <= run) return clusters;
    for (uint32_t first = 0; first < total; first += run) {
        uint32_t count = std::min(run, total - first);
        Vector3 low(vertices[indices[first]]), high(low);
        for (uint32_t i = first; i < first + count; ++i) {
            low = glm::min(low, vertices[indices[i]]);
            high = glm::max(high, vertices[indices[i]]);
        }
        // The sphere sits at the middle of the run's box and reaches its farthest vertex.
        Vector3 centre = (low + high) * 0.5f;
        float radius = 0.0f;
        for (uint32_t i = first; i < first + count; ++i) {
            radius = std::max(radius, math::SqrMagnitude(vertices[indices[i]] - centre));
        }
        clusters.push_back({first, count, {centre, std::sqrt(radius)}});
    }
    return clusters;
}

}  // namespace engine
