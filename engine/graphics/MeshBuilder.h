// Appends vertices and triangles to a mesh; shared by the primitive, terrain and track meshes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);
    // The front of triangle a-b-c is the side cross(b - a, c - a) points to.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A flat quad a-b-c-d; its normal is cross(b - a, c - a).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 const Vector2& uvMin = Vector2(0.0f), const Vector2& uvMax = Vector2(1.0f));
    // An axis-aligned box in a local frame (centre, right, up, forward half extents).
    void AddBox(const Vector3& centre, const Vector3& right, const Vector3& up,
                const Vector3& forward);
    uint32_t vertexCount() const { return static_cast<uint32_t>(mMesh->vertices.size()); }

    MeshPtr Finish();

private:
    MeshPtr mMesh;
};

}  // namespace engine
