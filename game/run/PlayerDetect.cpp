/*
 * Logs the first trigger entry of an object tagged "Capsule", then deactivates its whole object,
 * not just this component.
 */
#include "game/run/PlayerDetect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

IRONWAY_COMPONENT(PlayerDetect) {}

void PlayerDetect::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Capsule")) return;
    engine::Log("Player Detect");
    gameObject().SetActive(false);
}

}  // namespace game
