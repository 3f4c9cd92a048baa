#include "game/player/pmVersion01.h"

#include "game/player/RigidbodyPlayerControllerFields.h"

namespace game {

pmVersion01::pmVersion01() {
    baseSpeed = 20.0f;
    startBaseSpeed = 0.0f;
}

// The top speed is the scene's value; the floor simply mirrors it.
void pmVersion01::InitTopSpeed() {
    startBaseSpeed = baseSpeed;
}

IRONWAY_COMPONENT(pmVersion01) {
    DescribeRigidbodyPlayerController(r, TopSpeedFieldOrder::BaseThenStart);
    DescribeGroundingFlag(r);
}

}  // namespace game
