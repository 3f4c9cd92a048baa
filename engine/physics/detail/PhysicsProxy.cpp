#include "engine/physics/detail/PhysicsProxy.h"

namespace engine::detail {

bool PhysicsProxy::dynamic() const {
    return kind == ProxyKind::Body && !body()->isStaticOrKinematicObject();
}

Collider* PhysicsProxy::ColliderAt(int child) const {
    if (colliders.empty()) return nullptr;
    if (!compound || child < 0 || child >= static_cast<int>(colliders.size())) return colliders[0];
    return colliders[child];
}

}  // namespace engine::detail
