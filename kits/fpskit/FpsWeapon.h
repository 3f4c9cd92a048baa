// A weapon the first-person kit's character carries. For now: its shots left, which the run
// controller watches and refills.
#pragma once

#include "engine/core/Component.h"

namespace fpskit {

class FpsWeapon : public engine::Component {
public:
    // Shots left; at 0 the weapon is empty.
    int ammo = 30;
};

}  // namespace fpskit
