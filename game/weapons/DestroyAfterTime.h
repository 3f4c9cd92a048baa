// Removes a short-lived effect (muzzle flash, explosion, smoke) a while after it appears.
#pragma once

#include "engine/core/Component.h"

namespace game {

class DestroyAfterTime : public engine::Component {
public:
    // How long the object lives, in seconds.
    float timer = 0.0f;

    void Awake() override;
    void Destroy();
};

}  // namespace game
