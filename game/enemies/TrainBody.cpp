/*
 * Decides whether a collider belongs to the train by climbing its parents until a tag settles it.
 */
#include "game/enemies/TrainBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

bool IsTrainBody(const engine::Collider& collider) {
    if (collider.isTrigger) return false;
    for (const engine::Transform* t = &collider.transform(); t; t = t->parent()) {
        const engine::GameObject& part = t->gameObject();
        // Tested before the train tags at each level, and the nearest tag wins: a player parented
        // under a car ends the climb here.
        if (part.CompareTag("Player")) return false;
        if (part.CompareTag("TrainCollidier") || part.CompareTag("TrainCabin") ||
            part.CompareTag("Train")) {
            return true;
        }
    }
    return false;
}

}  // namespace game
