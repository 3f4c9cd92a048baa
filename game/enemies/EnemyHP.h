// The boss's health bar: fills by the boss's share of its starting health, and goes away when
// the boss's health is exactly spent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class ShootingAiTut;

class EnemyHP : public engine::Component {
public:
    // The boss.
    engine::Ref<game::ShootingAiTut> ShootingAiTut;
    engine::Ref<engine::Image> fill;
    // The boss's health when the scene started.
    float maxhealth = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
