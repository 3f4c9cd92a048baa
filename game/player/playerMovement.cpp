/*
 * Supplies the top-speed rules of the adaptive profile. InitTopSpeed starts baseSpeed at its
 * floor, startBaseSpeed, and AdaptTopSpeed then moves it each physics step through the shared
 * locomotion rules.
 */
#include "game/player/playerMovement.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/LocomotionRules.h"
#include "game/player/RigidbodyPlayerControllerFields.h"

namespace game {

void playerMovement::InitTopSpeed() {
    baseSpeed = startBaseSpeed;
}

// Needs rb to be set. With baseSpeed at 15, a speed of 12.5 raises it, while exactly 12 does not.
void playerMovement::AdaptTopSpeed() {
    // Running within 3 of the top speed raises it; anything slower lets it fall back.
    if (glm::length(rb->velocity()) > baseSpeed - 3.0f) {
        IncreaseBaseSpeed();
    } else if (baseSpeed > startBaseSpeed) {
        // Skipped once baseSpeed is back at startBaseSpeed, so the fall does not begin from the
        // floor.
        DecreaseBaseSpeed();
    }
}

void playerMovement::IncreaseBaseSpeed() {
    locomotion::TickTopSpeedUp(timer1, baseSpeed, engine::Time::deltaTime());
}

void playerMovement::DecreaseBaseSpeed() {
    locomotion::TickTopSpeedDown(timer2, baseSpeed, engine::Time::deltaTime());
}

// The old drag is logged before being overwritten.
void playerMovement::SlowDown() {
    if (!rb) return;
    engine::Log("SlowingDown");
    engine::Log("Drag: " + locomotion::FormatFloat(rb->drag));
    rb->drag = 2.0f;
}

IRONWAY_COMPONENT(playerMovement) {
    DescribeRigidbodyPlayerController(r, TopSpeedFieldOrder::StartThenBase);
    r.field("timer1", &playerMovement::timer1);
    r.field("timer2", &playerMovement::timer2);
    DescribeGroundingFlag(r);
    r.method("IncreaseBaseSpeed", &playerMovement::IncreaseBaseSpeed);
    r.method("DecreaseBaseSpeed", &playerMovement::DecreaseBaseSpeed);
    r.method("SlowDown", &playerMovement::SlowDown);
}

}  // namespace game
