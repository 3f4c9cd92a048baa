/*
 * Ties a Bullet object back to the engine: it finds the collider behind a child index, caches
 * whether components may want contacts, and reports transform changes to the world. Blocks come
 * from PhysicsPool, and delete hands back the size because that picks the free list.
 */
#include "engine/physics/detail/PhysicsProxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsPool.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {
namespace {

// Any component besides colliders and rigidbodies counts, whether or not it handles contacts.
bool HasListener(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!dynamic_cast<const Collider*>(c.get()) && !dynamic_cast<const Rigidbody*>(c.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace

void* PhysicsProxy::operator new(size_t size) {
    return PhysicsPool::Get().Allocate(size);
}

void PhysicsProxy::operator delete(void* block, size_t size) noexcept {
    PhysicsPool::Get().Free(block, size);
}

bool PhysicsProxy::dynamic() const {
    return kind == ProxyKind::Body && !body()->isStaticOrKinematicObject();
}

Collider* PhysicsProxy::ColliderAt(int child) const {
    if (colliders.empty()) return nullptr;
    // Without a compound the index may be a triangle's, so it is ignored and the first collider
    // answers.
    if (!compound || child < 0 || child >= static_cast<int>(colliders.size())) return colliders[0];
    return colliders[child];
}

bool PhysicsProxy::Listens(uint64_t hierarchyVersion) {
    if (hierarchyVersion == listensSeen) return listens;
    listensSeen = hierarchyVersion;
    // Recounted only when the objects' component lists change size.
    const GameObject& own = transform->gameObject();
    size_t count = own.components().size();
    for (Collider* c : colliders) {
        if (&c->gameObject() != &own) count += c->gameObject().components().size();
    }
    // componentCount starts at SIZE_MAX, which forces a full search on the first call.
    if (count == componentCount) return listens;
    componentCount = count;
    listens = HasListener(own);
    for (Collider* c : colliders) listens = listens || HasListener(c->gameObject());
    // Deliver also calls the components on the body's object, so a listener there counts for its
    // triggers.
    if (kind == ProxyKind::Trigger && rigidbody) {
        listens = listens || HasListener(rigidbody->gameObject());
    }
    return listens;
}

void PhysicsProxy::TransformChanged() {
    for (PhysicsProxy* p = this; p; p = p->nextWatching) p->world->MarkChanged(*p);
}

}  // namespace engine::detail
