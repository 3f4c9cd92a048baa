/*
 * Ties a collider's life to the physics world: enabling queues it, disabling removes it, and a
 * field change is passed on once it has been built. The queries ask the world and have a fallback
 * for when none is running.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace {
uint32_t gNextColliderId = 1;
}

IRONWAY_COMPONENT(Collider) {
    r.property<bool>(
        "isTrigger", [](const Collider& c) { return c.isTrigger(); },
        [](Collider& c, const bool& trigger) { c.SetIsTrigger(trigger); });
    r.field("material", &Collider::material);
}

// Ids rise with each construction, which gives queries their stable order.
Collider::Collider() : mId(gNextColliderId++) {}

Collider::~Collider() {
    // Normally gone already through OnDisable; this covers components freed without it.
    if (mProxy || mPending) {
        if (auto* physics = detail::CurrentPhysics()) physics->RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    if (auto* physics = detail::CurrentPhysics()) physics->QueueCollider(*this);
}

void Collider::OnDisable() {
    if (auto* physics = detail::CurrentPhysics()) physics->RemoveCollider(*this);
}

void Collider::FieldsChanged() {
    // Without a proxy nothing has been built yet, so there is nothing to update.
    if (!mProxy) return;
    if (auto* physics = detail::CurrentPhysics()) physics->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (mProxy) {
        // Other proxy kinds report no body, even if a parent object carries one.
        return mProxy->kind == detail::ProxyKind::Body || mProxy->kind == detail::ProxyKind::Trigger
                   ? mProxy->rigidbody
                   : nullptr;
    }
    // Before the proxy is built the hierarchy gives the answer, so callers need not wait for a
    // step.
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    auto* physics = detail::CurrentPhysics();
    // Without a world the box has no size and sits at the object's position, ignoring the shape's
    // own centre.
    return physics ? physics->ColliderBounds(*this) : Bounds(transform().position(), Vector3(0.0f));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    auto* physics = detail::CurrentPhysics();
    return physics ? physics->ClosestPoint(*this, position) : position;
}

}  // namespace engine
