/*
 * Collects world-space triangles as two flat arrays, three floats per vertex and three indices per
 * triangle. Boxes and meshes are transformed on the way in, and each addition shifts its own
 * indices past the vertices already stored.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

int NavGeometry::AddVertex(const Vector3& v) {
    mVertices.push_back(v.x);
    mVertices.push_back(v.y);
    mVertices.push_back(v.z);
    return vertexCount() - 1;
}

void NavGeometry::AddBox(const Transform& transform, const Vector3& center, const Vector3& size) {
    Vector3 h = size * 0.5f;
    int base = vertexCount();
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs of x, y and z: i = 5 (binary 101) gives +x, -y, +z.
        Vector3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        AddVertex(transform.TransformPoint(center + corner));
    }
    // Two triangles per face; walkability is judged by slope, not winding.
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // Corners run around the face, so a cut from the first to the third splits it: {0, 1, 3, 2}
    // gives 0, 1, 3 and 0, 3, 2.
    for (const auto& f : kFaces) {
        for (int idx : {f[0], f[1], f[2], f[0], f[2], f[3]}) mIndices.push_back(base + idx);
    }
}

void NavGeometry::AddMesh(const Transform& transform, const Mesh& mesh) {
    std::vector<Vector3> world;
    world.reserve(mesh.vertices.size());
    for (const Vector3& v : mesh.vertices) world.push_back(transform.TransformPoint(v));
    AddTriangles(world, mesh.indices);
}

void NavGeometry::AddTriangles(const std::vector<Vector3>& vertices,
                               const std::vector<uint32_t>& indices) {
    // Taken before the vertices go in: with 8 already stored, the caller's index 2 becomes 10.
    int base = vertexCount();
    for (const Vector3& v : vertices) AddVertex(v);
    // An incomplete last triple is dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A bad index would read outside the vertex list: the triangle is skipped.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        for (size_t k = 0; k < 3; ++k) mIndices.push_back(base + static_cast<int>(indices[i + k]));
    }
}

void NavGeometry::Bounds(float outMin[3], float outMax[3]) const {
    // Without vertices the box stays inverted, minimum above maximum.
    for (int k = 0; k < 3; ++k) {
        outMin[k] = std::numeric_limits<float>::max();
        outMax[k] = std::numeric_limits<float>::lowest();
    }
    for (size_t i = 0; i < mVertices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            outMin[k] = std::min(outMin[k], mVertices[i + k]);
            outMax[k] = std::max(outMax[k], mVertices[i + k]);
        }
    }
}

// The hash depends on order: the same triangles added in another order count as different
// geometry.
uint64_t NavGeometry::Hash() const {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    mix(mVertices.data(), mVertices.size() * sizeof(float));
    mix(mIndices.data(), mIndices.size() * sizeof(int));
    return h;
}

}  // namespace engine
