/*
 * The trigger callbacks merely record whether a collider tagged "Train" is inside, and Update
 * watches the speed from then on, because the train usually enters moving and comes to rest later.
 * Winning needs both conditions in the same frame.
 */
#include "game/run/CollisionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"
#include "game/run/TrackZone.h"
#include "game/run/TrainManager.h"

namespace game {

IRONWAY_COMPONENT(CollisionController) {
    r.field("gameManager", &CollisionController::gameManager);
    r.field("isFront", &CollisionController::isFront);
    r.field("isParkFront", &CollisionController::isParkFront);
}

namespace {
// A train slower than this either way counts as standing.
constexpr float kStandingSpeed = 0.4f;
}  // namespace

void CollisionController::Start() {
    // Replaces whatever the registered field held before the start.
    gameManager = track_zone::FindRunController();
}

void CollisionController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Train")) isFront = true;
}

void CollisionController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Train")) isFront = false;
}

void CollisionController::Update() {
    if (!isFront || isParkFront) return;
    if (!gameManager) {
        ReportMissing(*this, "gameManager");
        return;
    }
    if (!gameManager->trainManager) {
        ReportMissing(*gameManager, "trainManager");
        return;
    }
    const float speed = gameManager->trainManager->Speed;
    // Both bounds are strict, so reversing slowly counts too: 0.3 and -0.3 win, while exactly 0.4
    // does not.
    if (speed > -kStandingSpeed && speed < kStandingSpeed) {
        // Latched before GameWin is called, so later updates return at the top and the win is not
        // repeated.
        isParkFront = true;
        gameManager->GameWin();
    }
}

}  // namespace game
