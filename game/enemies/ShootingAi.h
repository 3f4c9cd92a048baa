// The armed humanoid: wanders, chases and turns to the player while its gun fires; dies when
// its health falls below zero.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ShootingAi : public engine::Component {
public:
    int health = 100;
    bool isAttacking = false;
    bool isDead = false;

    // The humanoid's damage entry for the hitscan guns and exploding projectiles.
    void TakeDamage(int damage);
};

}  // namespace game
