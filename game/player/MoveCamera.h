// Keeps the camera rig at the player's head anchor; the look step turns the camera itself.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MoveCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> playerHead;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> Cam;
    float wallRunTilt = 25.0f;

    void Update() override;
};

}  // namespace game
