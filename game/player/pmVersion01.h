// The second on-foot profile: the shared rigid-body controller with a fixed, higher top
// speed, and a wall-run that keeps whatever speed the player brings to the wall.
#pragma once

#include "game/player/RigidbodyPlayerController.h"

namespace game {

class pmVersion01 : public RigidbodyPlayerController {
public:
    pmVersion01();

protected:
    void InitTopSpeed() override;
    bool CapsSpeedWhileWallRunning() const override { return false; }
};

}  // namespace game
