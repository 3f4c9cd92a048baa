// The first-person kit's on-foot character: its health and the damage operation that enemies
// call. Death handling, regeneration and getting up grow here.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace fpskit {

class FPSPlayer : public engine::Component {
public:
    // Current health; 100 when full.
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    // Health comes back on its own over time.
    bool regenerateHealth = false;
    // Set while the character gets up again after dying.
    bool restarting = false;

    // Takes `damage` hit points off; `attacker` may be null (a projectile whose shooter is
    // gone). A dead character takes no more damage.
    void ApplyDamage(float damage, engine::GameObject* attacker = nullptr);
    // Gives back up to `amount` hit points, never past the maximum.
    void HealPlayer(float amount);
    bool IsDead() const { return mDead; }

private:
    bool mDead = false;
};

}  // namespace fpskit
