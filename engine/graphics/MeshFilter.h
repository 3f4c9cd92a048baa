// Which mesh an object has: a built-in primitive by name, or a mesh that code generated.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    // "cube", "sphere", "cylinder", "capsule", "plane", "quad", or empty when `mesh` is set.
    std::string primitive;

    // The generated mesh if one is set, else the primitive's shared mesh; null if neither.
    MeshPtr sharedMesh() const;
    void SetMesh(MeshPtr mesh) { mMesh = std::move(mesh); }
    const MeshPtr& generatedMesh() const { return mMesh; }

private:
    MeshPtr mMesh;
};

}  // namespace engine
