// Marks its object's geometry for the navigation mesh: a box in the object's local space, or
// the triangles of a mesh placed by the object's transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace engine {

class NavGeometry;

class NavMeshSource : public Component {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    // When set, its triangles are used instead of the box.
    MeshPtr mesh;

    void OnEnable() override;
    void OnDisable() override;
    void AddGeometry(NavGeometry& geometry) const;
};

}  // namespace engine
