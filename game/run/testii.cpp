/*
 * Stops an entering enemy by setting its agent's speed to zero and playing its Idle animation. The
 * two parts sit on different objects: the agent on the parent of the collider's object, the
 * animator on the collider's object itself.
 */
#include "game/run/testii.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_COMPONENT(testii) {}

void testii::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("enemy")) return;
    // The monster's collider sits on a child of the object that walks it.
    engine::Transform* walker = other.gameObject().transform().parent();
    auto* agent = walker ? walker->gameObject().GetComponent<engine::NavMeshAgent>() : nullptr;
    if (!agent) {
        ReportMissing(*this, "the entering monster's parent NavMeshAgent");
        return;
    }
    // The speed is cleared before the animator is looked up, so an enemy without one still stops.
    agent->speed = 0.0f;
    auto* animator = other.gameObject().GetComponent<engine::Animator>();
    if (!animator) {
        ReportMissing(*this, "the entering monster's Animator");
        return;
    }
    animator->Play("Idle");
}

}  // namespace game
