// A triangle mesh (terrain, track beds) as a static collider; as a convex hull it may move.
#pragma once

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const MeshPtr& sharedMesh() const { return mSharedMesh; }
    void SetSharedMesh(MeshPtr mesh) { SetShapeField(mSharedMesh, mesh); }
    // The mesh's convex hull instead of its triangles: needed on a moving (non-kinematic) body.
    bool convex() const { return mConvex; }
    void SetConvex(bool convex) { SetShapeField(mConvex, convex); }

    ColliderShape shape() const override;

private:
    MeshPtr mSharedMesh;
    bool mConvex = false;
};

}  // namespace engine
