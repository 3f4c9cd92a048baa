/*
 * Turns a press of the pointer into a ray from the map camera and gives the agent the first point
 * it hits as its destination.
 */
#include "game/enemies/MoveAiAgent.h"

#include "engine/core/Registry.h"
#include "engine/graphics/Camera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/core/MissingReference.h"
#include "kits/touch/Input.h"

namespace game {

IRONWAY_COMPONENT(MoveAiAgent) {
    r.field("mapCam", &MoveAiAgent::mapCam);
    r.field("agent", &MoveAiAgent::agent);
}

void MoveAiAgent::Update() {
    // Tested first, so missing references are only reported once someone clicks.
    if (!touch::Input::GetMouseButtonDown(0)) return;
    if (!mapCam || !agent) {
        ReportMissing(*this, !mapCam ? "mapCam" : "agent");
        return;
    }
    engine::RaycastHit hit;
    // A click that hits nothing leaves the agent on its earlier course.
    if (engine::Physics::Raycast(mapCam->ScreenPointToRay(touch::Input::mousePosition()), hit)) {
        agent->SetDestination(hit.point);
    }
}

}  // namespace game
