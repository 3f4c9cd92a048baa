// The run's answers to what the enemies ask of it (game/enemies/EnemyHooks): their shots on
// the train's hit box wear down the train's health, and a boss without a sound source of its
// own plays through the run controller's. Installed when the game starts.
#pragma once

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

namespace game {

class RunEnemyHooks {
public:
    // Sets the enemies' hooks to the ones below.
    static void Install();

    static void TrainHit(const engine::Component& shot, float damage);
    static engine::AudioSource* RunSound();
};

}  // namespace game
