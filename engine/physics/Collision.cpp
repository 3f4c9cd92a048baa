/*
 * Derives the other side's object, body and transform from otherCollider on request; with no
 * collider these give null.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
    return otherCollider ? &otherCollider->gameObject() : nullptr;
}

Rigidbody* Collision::rigidbody() const {
    return otherCollider ? otherCollider->attachedRigidbody() : nullptr;
}

Transform* Collision::transform() const {
    // The body comes first, so touching a child collider of a compound body yields the body's
    // transform.
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    return otherCollider ? &otherCollider->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // Static, so the returned reference outlives the call.
    static const ContactPoint none;
    if (contacts.empty()) return none;
    if (index < 0 || index >= contactCount()) return contacts.front();
    return contacts[index];
}

}  // namespace engine
