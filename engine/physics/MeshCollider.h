// A triangle mesh (terrain, track beds) as a static collider; as a convex hull it may move.
#pragma once

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshPtr sharedMesh;
    // The mesh's convex hull instead of its triangles: needed on a moving (non-kinematic) body.
    bool convex = false;

    ColliderShape shape() const override;
};

}  // namespace engine
