// Keeps its object on the main camera (the cab's view or the player's), so guidance that
// measures from "here" measures from where the player looks.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FollowMainCamera : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
