// The triangles a navigation mesh is built from, in world space, with a content hash so an
// identical scene reuses its last build.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace engine {

class Transform;

class NavGeometry {
public:
    // A box given in the transform's local space.
    void AddBox(const Transform& transform, const Vector3& center, const Vector3& size);
    // The triangles of a mesh placed by the transform.
    void AddMesh(const Transform& transform, const Mesh& mesh);
    // Raw world-space triangles (three indices each).
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices);

    bool empty() const { return mIndices.empty(); }
    const std::vector<float>& vertices() const { return mVertices; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return mIndices; }
    int vertexCount() const { return static_cast<int>(mVertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(mIndices.size() / 3); }
    void Bounds(float outMin[3], float outMax[3]) const;
    // FNV-1a over the vertices and indices.
    uint64_t Hash() const;

private:
    int AddVertex(const Vector3& v);

    std::vector<float> mVertices;
    std::vector<int> mIndices;
};

}  // namespace engine
