// The enemies of a career level as the player sees them: where each stands, where to aim,
// and whether it still stands.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bot {

struct Enemy {
    engine::GameObject* object = nullptr;
    // The monster, which the kit's guns hurt; else an armed humanoid.
    bool boss = false;
    engine::Vector3 position{0.0f};
    engine::Vector3 aimPoint{0.0f};
    // Down is what the game marks dead: a soldier at 0, the monster only below it.
    float health = 0.0f;
};

// The live enemies under the level's root ("Levels/LevelN") and the reinforcements sent in
// since, which stand at the scene's root.
std::vector<Enemy> LiveEnemies(const engine::World& world, int level);
// The total health of those enemies.
float TotalHealth(const std::vector<Enemy>& enemies);

}  // namespace bot
