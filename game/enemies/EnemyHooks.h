// What the enemies need of the run they fight in, asked without knowing the run's classes:
// the run sets these hooks when the game starts (game/run/RunEnemyHooks). Unset, an enemy
// behaves as in a scene with no run at all.
#pragma once

#include <functional>

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

namespace game {

struct EnemyHooks {
    // An enemy's shot struck the train's hit box: takes `damage` off the train's health, or
    // reports on `shot` what the run lacks to take it.
    std::function<void(const engine::Component& shot, float damage)> trainHit;
    // The run's own sound source, which a boss without one of its own plays through; null
    // when there is no run or it has none.
    std::function<engine::AudioSource*()> runSound;

    // The hooks of this process.
    static EnemyHooks& Get();
};

}  // namespace game
