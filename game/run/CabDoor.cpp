#include "game/run/CabDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"

namespace game {

IRONWAY_COMPONENT(CabDoor) {
    r.field("player", &CabDoor::player);
    r.field("cab", &CabDoor::cab);
    r.field("seat", &CabDoor::seat);
    r.field("door", &CabDoor::door);
    r.field("cabCamera", &CabDoor::cabCamera);
    r.field("prompt", &CabDoor::prompt);
    r.field("reach", &CabDoor::reach);
    r.field("seated", &CabDoor::seated);
    r.method("StepOut", &CabDoor::StepOut);
    r.method("StepIn", &CabDoor::StepIn);
}

bool CabDoor::Ready() {
    const char* missing = !player ? "player"
                          : !cab  ? "cab"
                          : !seat ? "seat"
                          : !door ? "door"
                                  : nullptr;
    if (missing) ReportMissing(*this, missing);
    return !missing;
}

void CabDoor::SetRiding(bool riding) {
    seated = riding;
    if (auto* body = player->gameObject().GetComponent<engine::Rigidbody>()) {
        // Seated, the body goes where the cab takes it; on foot, physics has it again.
        body->SetVelocity(engine::Vector3(0.0f));
        body->isKinematic = riding;
    }
    if (cabCamera) cabCamera->SetActive(riding);
    // Walking on into the cab from its edge seats the player with no new touch of the zone.
    if (riding) ShowControls(true);
}

void CabDoor::ShowControls(bool driving) {
    GameManager* run = GameManager::instance.get();
    if (!run) return;
    auto show = [](engine::GameObject* panel, bool shown) {
        if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
    };
    show(run->ControllerButtons.get(), driving);
    show(run->Pointer.get(), !driving);
    // As the zone does: leaving never hides the driving panel's frame.
    if (driving) show(run->gamecontrollerpanel.get(), true);
}

bool CabDoor::InCab() const {
    auto* zone = cab->gameObject().GetComponent<engine::Collider>();
    return zone && zone->bounds().Contains(player->position());
}

bool CabDoor::NearDoor() const {
    return glm::distance(player->position(), door->position()) <= reach;
}

void CabDoor::Update() {
    if (!Ready()) return;
    // Walking into the cab zone boards: the zone has made the player its child. (Just after
    // stepping out the run controller may hold the player there a moment longer, until the
    // zone sees the player leave, so being inside counts too.)
    if (!seated && player->parent() == cab.get()) {
        // The zone takes whoever touches it and shows the driving panel, but a player who only
        // brushes it from outside stays on foot: keep the on-foot controls in his hands, or he
        // could neither walk, fire nor step in.
        if (InCab())
            SetRiding(true);
        else
            ShowControls(false);
    }
    if (seated) {
        player->SetPositionAndRotation(seat->position(), seat->rotation());
        if (auto* body = player->gameObject().GetComponent<engine::Rigidbody>()) {
            body->isKinematic = true;
        }
        if (cabCamera && !cabCamera->activeSelf()) cabCamera->SetActive(true);
    } else if (cabCamera && cabCamera->activeSelf()) {
        cabCamera->SetActive(false);
    }
    if (prompt) prompt->SetActive(!seated && NearDoor());
}

void CabDoor::StepOut() {
    if (!Ready() || !seated) return;
    player->SetParent(nullptr);
    player->SetPositionAndRotation(door->position(), door->rotation());
    SetRiding(false);
    LeaveTheTrainAtRest();
}

void CabDoor::LeaveTheTrainAtRest() {
    // With nobody at the controls the train must not run on down the line without its
    // driver: the throttle closes and the brake goes on, as a driver stepping down would do.
    GameManager* run = GameManager::instance.get();
    if (!run) {
        ReportMissingService(*this, "run controller", "the train is not braked");
        return;
    }
    run->EmergancyBreak();
}

void CabDoor::StepIn() {
    if (!Ready() || seated || !NearDoor()) return;
    player->SetPositionAndRotation(seat->position(), seat->rotation());
    SetRiding(true);
}

}  // namespace game
