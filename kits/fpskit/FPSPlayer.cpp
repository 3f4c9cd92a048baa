#include "kits/fpskit/FPSPlayer.h"

#include <algorithm>

#include "engine/core/Registry.h"

namespace fpskit {

IRONWAY_COMPONENT(FPSPlayer) {
    r.field("hitPoints", &FPSPlayer::hitPoints);
    r.field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
    r.field("regenerateHealth", &FPSPlayer::regenerateHealth);
    r.field("restarting", &FPSPlayer::restarting);
}

void FPSPlayer::ApplyDamage(float damage, engine::GameObject* /*attacker*/) {
    if (mDead || damage <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) {
        hitPoints = 0.0f;
        mDead = true;
    }
}

void FPSPlayer::HealPlayer(float amount) {
    if (amount <= 0.0f) return;
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
    if (hitPoints > 0.0f) mDead = false;
}

}  // namespace fpskit
