// The boss monster: wanders, runs at the player, throws projectiles; dies when its health
// falls below zero.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ShootingAiTut : public engine::Component {
public:
    float health = 10000.0f;
    bool isDead = false;

    // The boss's damage entry for the kit's weapons and arrows.
    void TakeDamage(float damage);
};

}  // namespace game
