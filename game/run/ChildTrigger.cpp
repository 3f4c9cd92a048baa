/*
 * Boarding and leaving are handled as mirrored steps on the shared GameManager: reparent the
 * player, switch the control panels and give the monster a new target. Two tags are involved:
 * "Player" drives those steps, while "Capsule" only maintains the IsInTrain flag. Without a run
 * controller the handlers report it and change nothing.
 */
#include "game/run/ChildTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"
#include "game/run/MonsterTarget.h"
#include "game/run/health.h"

namespace game {

IRONWAY_COMPONENT(ChildTrigger) {}

namespace {

// The run controller, or null with one error line from `zone`.
GameManager* RunController(const engine::Component& zone) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) ReportMissing(zone, "GameManager.instance");
    return gm;
}

// Returns false after reporting a missing object, which lets a caller choose between stopping
// there and carrying on.
bool Show(const engine::Component& zone, engine::GameObject* object, const char* field,
          bool shown) {
    if (!object) {
        ReportMissing(zone, field);
        return false;
    }
    object->SetActive(shown);
    return true;
}

// Turns a health reference into the transform of the object carrying it, which is what the monster
// is pointed at; null means the gap has already been reported.
engine::Transform* HealthObject(const engine::Component& zone, health* hp, const char* field) {
    if (!hp) {
        ReportMissing(zone, field);
        return nullptr;
    }
    return &hp->transform();
}

}  // namespace

void ChildTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    GameManager* gm = RunController(*this);
    if (!gm) return;
    // Parenting comes before the panel checks, so a missing panel still leaves the player riding
    // along. CabDoor::Update also reads this parent to notice that the player has boarded.
    other.gameObject().transform().SetParent(&transform());
    if (!Show(*this, gm->ControllerButtons.get(), "ControllerButtons", true)) return;
    // A monster that cannot be pointed is reported, but must not strand the player without
    // controls: the panels are switched whatever happens to it.
    if (engine::Transform* train = HealthObject(*this, gm->trainHp.get(), "trainHp")) {
        PointMonsterAt(*this, gm->spider.get(), train);
    }
    if (!Show(*this, gm->Pointer.get(), "Pointer", false)) return;
    Show(*this, gm->gamecontrollerpanel.get(), "gamecontrollerpanel", true);
}

void ChildTrigger::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Capsule")) return;
    // Set again on each stay call, so the flag returns to true while the capsule remains inside,
    // even if something else cleared it.
    if (GameManager* gm = RunController(*this)) gm->IsInTrain = true;
}

void ChildTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Capsule")) {
        if (GameManager* gm = RunController(*this)) gm->IsInTrain = false;
        return;
    }
    if (!other.gameObject().CompareTag("Player")) return;
    GameManager* gm = RunController(*this);
    if (!gm) return;
    other.gameObject().transform().SetParent(nullptr);
    if (!Show(*this, gm->ControllerButtons.get(), "ControllerButtons", false)) return;
    if (engine::Transform* player = HealthObject(*this, gm->PlayerHp.get(), "PlayerHp")) {
        PointMonsterAt(*this, gm->spider.get(), player);
    }
    // The driving panel's frame, gamecontrollerpanel, is left as it is here; only the buttons and
    // the pointer are switched back.
    Show(*this, gm->Pointer.get(), "Pointer", true);
}

}  // namespace game
