// The on-foot player's controller: the shared rigid-body controller with a top speed that
// creeps up while the player keeps running near it and back down when they slow.
#pragma once

#include "game/player/RigidbodyPlayerController.h"

namespace game {

class playerMovement : public RigidbodyPlayerController {
public:
    float timer1 = 0.0f;
    float timer2 = 0.0f;

    void IncreaseBaseSpeed();
    void DecreaseBaseSpeed();
    // Bound to a button or an animation event: a heavier drag for a slow-motion moment.
    void SlowDown();

protected:
    void InitTopSpeed() override;
    void AdaptTopSpeed() override;
};

}  // namespace game
