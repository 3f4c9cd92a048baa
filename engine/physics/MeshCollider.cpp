/*
 * Describes the shared mesh to the physics, as triangles or as a convex hull.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(MeshCollider) {
    r.base<Collider>();
    r.property<bool>(
        "convex", [](const MeshCollider& c) { return c.convex(); },
        [](MeshCollider& c, const bool& v) { c.SetConvex(v); });
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    // Fewer than three indices make no triangle, so the shape stays at Kind::None.
    if (!mSharedMesh || mSharedMesh->indices.size() < 3) return s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mSharedMesh.get();
    // Lets a mesh with a new version compare unequal although its pointer is the same.
    s.meshVersion = mSharedMesh->version;
    s.convex = mConvex;
    return s;
}

}  // namespace engine
