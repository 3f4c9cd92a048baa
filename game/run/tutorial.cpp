/*
 * Swaps tutorial hints held by the GameManager as the player crosses the zone. Entering hides t1
 * and shows TrainSliders; leaving hides TrainSliders and does not bring t1 back. Both handlers go
 * through Show, which reports an unset object instead of using it.
 */
#include "game/run/tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"

namespace game {

IRONWAY_COMPONENT(tutorial) {}

namespace {
// Returns whether the object was there, so a caller can stop at the first one missing.
bool Show(const engine::Component& zone, engine::GameObject* hint, const char* field, bool shown) {
    if (!hint) {
        ReportMissing(zone, field);
        return false;
    }
    hint->SetActive(shown);
    return true;
}
}  // namespace

void tutorial::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Log("PLAYER");
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        ReportMissing(*this, "GameManager.instance");
        return;
    }
    // If t1 is unset, the sliders are not shown either.
    if (!Show(*this, gm->t1.get(), "GameManager.t1", false)) return;
    Show(*this, gm->TrainSliders.get(), "GameManager.TrainSliders", true);
}

void tutorial::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        ReportMissing(*this, "GameManager.instance");
        return;
    }
    Show(*this, gm->TrainSliders.get(), "GameManager.TrainSliders", false);
}

}  // namespace game
