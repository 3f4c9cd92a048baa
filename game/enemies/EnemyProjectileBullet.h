// An enemy projectile: touching the on-foot player or the train costs it 5 health and ends
// the projectile; anything else lets it fly on.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EnemyProjectileBullet : public engine::Component {
public:
    static constexpr float kDamage = 5.0f;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
