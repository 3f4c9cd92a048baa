/*
 * Moves a launched arrow step by step, with one raycast per frame. Launch must supply the
 * velocity, mask and shooter first, since Update does nothing until then. Each frame casts a ray
 * over the coming step: a miss moves the arrow and then applies gravity, while a hit sets stuck
 * and ends the flight.
 */
#include "kits/fpskit/ArrowObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/fpskit/KitHooks.h"
#include "kits/fpskit/WeaponBehavior.h"

namespace fpskit {

IRONWAY_COMPONENT(ArrowObject) {
    r.field("gravity", &ArrowObject::gravity);
    r.field("lifetime", &ArrowObject::lifetime);
    r.field("force", &ArrowObject::force);
    r.field("stuck", &ArrowObject::stuck);
}

void ArrowObject::Launch(const engine::Vector3& velocity, int layerMask, WeaponBehavior* shooter) {
    mVelocity = velocity;
    mMask = layerMask;
    mShooter = shooter;
    mLaunched = true;
}

// Removal is scheduled here and not in Launch, so an arrow that is never launched goes away too.
void ArrowObject::Start() {
    engine::World::current().Destroy(&gameObject(), lifetime);
}

void ArrowObject::Update() {
    if (stuck || !mLaunched) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 step = mVelocity * dt;
    const float length = glm::length(step);
    // A zero step has no direction, and the ray below divides by this length.
    if (length <= 0.0f) return;
    engine::RaycastHit hit;
    // The ray is exactly as long as the step, so a fast arrow cannot pass through a thin collider
    // between two frames.
    if (engine::Physics::Raycast(from, step / length, hit, length, mMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        stuck = true;
        transform().SetPosition(hit.point);
        // Held as a Ref because the arrowHit hook may destroy the struck object, which the check
        // after it catches.
        engine::Ref<engine::GameObject> struck(&hit.collider->gameObject());
        if (Hooks().arrowHit) Hooks().arrowHit(*this, *struck);
        if (!struck) return;
        if (engine::Rigidbody* body = hit.rigidbody(); body && !body->isKinematic) {
            // mVelocity / length * dt is the unit flight direction, so the impulse has the size of
            // force at any speed. At 40 units per second and dt 0.02 the length is 0.8, and 40 /
            // 0.8 * 0.02 = 1.
            body->AddForceAtPosition(mVelocity / length * dt * force, hit.point,
                                     engine::ForceMode::Impulse);
        }
        // It stays where it struck and rides along with it.
        transform().SetParent(&struck->transform());
        return;
    }
    transform().SetPosition(from + step);
    mVelocity.y -= gravity * dt;
    if (glm::length(mVelocity) > 0.0f) transform().SetForward(glm::normalize(mVelocity));
}

}  // namespace fpskit
