// A weapon the first-person kit's character carries: the damage of one hit and the shots
// left, which the run controller watches and refills.
#pragma once

#include "engine/core/Component.h"

namespace fpskit {

class WeaponBehavior : public engine::Component {
public:
    // Damage of one hit.
    float damageAmt = 25.0f;
    // Shots left; at 0 the weapon is empty.
    int ammo = 30;
};

}  // namespace fpskit
