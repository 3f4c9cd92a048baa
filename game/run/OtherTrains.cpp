/*
 * Sends solid collisions and trigger entries through one check, so the run ends whichever kind of
 * collider the player's train meets. The run controller is looked up once, in Start.
 */
#include "game/run/OtherTrains.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"
#include "game/run/TrackZone.h"

namespace game {

IRONWAY_COMPONENT(OtherTrains) {
    r.field("gameManager", &OtherTrains::gameManager);
}

void OtherTrains::Start() {
    gameManager = track_zone::FindRunController();
}

void OtherTrains::OnCollisionEnter(engine::Collision& collision) {
    Crash(collision.gameObject());
}

void OtherTrains::OnTriggerEnter(engine::Collider& other) {
    // Crash takes a pointer because a collision's object can be null; a trigger's is a reference.
    Crash(&other.gameObject());
}

void OtherTrains::Crash(const engine::GameObject* other) {
    // Other objects are dismissed before the controller is checked, so a missing one is reported
    // only when a train is hit.
    if (!other || !(other->CompareTag("Train") || other->CompareTag("TrainCabin"))) return;
    if (!gameManager) {
        ReportMissing(*this, "gameManager");
        return;
    }
    gameManager->GameOver();
}

}  // namespace game
