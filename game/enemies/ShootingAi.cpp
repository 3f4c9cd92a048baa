#include "game/enemies/ShootingAi.h"

#include "engine/core/Registry.h"

namespace game {

IRONWAY_COMPONENT(ShootingAi) {
    r.field("health", &ShootingAi::health);
    r.field("isAttacking", &ShootingAi::isAttacking);
    r.field("isDead", &ShootingAi::isDead);
    r.method("TakeDamage", &ShootingAi::TakeDamage);
}

void ShootingAi::TakeDamage(int damage) {
    health -= damage;
    if (health < 0) isDead = true;
}

}  // namespace game
