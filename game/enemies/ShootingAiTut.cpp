#include "game/enemies/ShootingAiTut.h"

#include "engine/core/Registry.h"

namespace game {

IRONWAY_COMPONENT(ShootingAiTut) {
    r.field("health", &ShootingAiTut::health);
    r.field("isDead", &ShootingAiTut::isDead);
    r.method("TakeDamage", &ShootingAiTut::TakeDamage);
}

void ShootingAiTut::TakeDamage(float damage) {
    health -= damage;
    if (health < 0.0f) isDead = true;
}

}  // namespace game
