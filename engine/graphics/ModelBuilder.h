// Merges shapes into one painted mesh: each part is placed by a matrix and coloured, so a
// whole model (a locomotive's body, a tree) is one mesh drawn with one material.
#pragma once

#include <string>

#include "engine/core/Mesh.h"

namespace engine {

class ModelBuilder {
public:
    explicit ModelBuilder(std::string name);

    // Appends `part`, moved by `place` and painted `color`.
    ModelBuilder& Add(const MeshPtr& part, const Matrix4& place, const Color& color);
    // A placement: scaled, then turned (degrees, as transforms take them), then moved.
    static Matrix4 At(const Vector3& position, const Vector3& eulerDegrees = Vector3(0.0f),
                      const Vector3& scale = Vector3(1.0f));
    size_t vertexCount() const { return mMesh->vertices.size(); }

    MeshPtr Finish();

private:
    MeshPtr mMesh;
};

}  // namespace engine
