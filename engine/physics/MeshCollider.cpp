#include "engine/physics/MeshCollider.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(MeshCollider) {
    r.base<Collider>();
    r.field("convex", &MeshCollider::convex);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    if (!sharedMesh || sharedMesh->indices.size() < 3) return s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = sharedMesh.get();
    s.meshVersion = sharedMesh->version;
    s.convex = convex;
    return s;
}

}  // namespace engine
