// The tutorial zone at a level's start: shows the throttle hints while the player is in it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class tutorial : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
