// A one-shot player detector: notes the player once and switches itself off.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PlayerDetect : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
