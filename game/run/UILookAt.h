// A label in the world that always faces the way the camera looks (a billboard).
#pragma once

#include "engine/core/Component.h"

namespace game {

class UILookAt : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
