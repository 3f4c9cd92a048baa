// A stand-alone wall-run for a body without the player controller: gravity off while the
// strafe key towards a wall is held, a push along the wall up to a speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Rigidbody;
}

namespace game {

class OnlyWallRun : public engine::Component {
public:
    engine::LayerMask whatIsWall;
    float wallrunForce = 0.0f;
    float maxWallrunTime = 0.0f;
    float maxWallSpeed = 0.0f;
    bool isWallRight = false;
    bool isWallLeft = false;
    bool isWallRunning = false;
    float maxWallRunCameraTilt = 0.0f;
    float wallRunCameraTilt = 0.0f;
    engine::Ref<engine::Transform> playerCam;
    engine::Ref<engine::Transform> orientation;
    engine::Ref<engine::Rigidbody> rb;

    void Update() override;
    void CheckForWall();
    void WallRunInput();
    void StartWallrun();
    void StopWallRun();
};

}  // namespace game
