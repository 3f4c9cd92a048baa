// Keeps an enemy projectile going: a push along its forward at launch when it has a speed of
// its own, and its removal once it has flown its lifetime without hitting anything.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EnemyProjectileFlight : public engine::Component {
public:
    // Metres per second along the projectile's forward at launch; 0 leaves its speed to
    // whoever threw it.
    float speed = 0.0f;
    // Seconds of game time before a projectile that met nothing is removed.
    float lifetime = 4.0f;

    void Start() override;
};

}  // namespace game
