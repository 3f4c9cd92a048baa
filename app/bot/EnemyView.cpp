#include "app/bot/EnemyView.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/ShootingAi.h"
#include "game/enemies/ShootingAiTut.h"

namespace bot {

namespace {

// The middle of the collider a shot has to strike (the one beside the enemy's behaviour).
engine::Vector3 AimPoint(const engine::GameObject& object) {
    if (const auto* collider = object.GetComponent<engine::Collider>())
        return collider->bounds().center;
    return object.transform().position();
}

}  // namespace

namespace {

// One object as an enemy; false for anything else or one already down.
bool AsEnemy(engine::GameObject& object, Enemy& enemy) {
    if (!object.activeInHierarchy()) return false;
    enemy.object = &object;
    if (const auto* boss = object.GetComponent<game::ShootingAiTut>()) {
        if (boss->isDead) return false;
        enemy.boss = true;
        enemy.health = boss->health;
    } else if (const auto* soldier = object.GetComponent<game::ShootingAi>()) {
        if (soldier->isDead) return false;
        enemy.health = static_cast<float>(soldier->health);
    } else {
        return false;
    }
    enemy.position = object.transform().position();
    enemy.aimPoint = AimPoint(object);
    return true;
}

}  // namespace

std::vector<Enemy> LiveEnemies(const engine::World& world, int level) {
    std::vector<Enemy> enemies;
    const engine::GameObject* root = world.FindByPath(fmt::format("Levels/Level{}", level));
    if (!root || !root->activeInHierarchy()) return enemies;
    for (int i = 0; i < root->transform().childCount(); ++i) {
        Enemy enemy;
        if (AsEnemy(root->transform().GetChild(i)->gameObject(), enemy)) enemies.push_back(enemy);
    }
    // Reinforcements come in at the scene's root.
    for (engine::GameObject* object : world.roots()) {
        Enemy enemy;
        if (AsEnemy(*object, enemy)) enemies.push_back(enemy);
    }
    return enemies;
}

float TotalHealth(const std::vector<Enemy>& enemies) {
    float total = 0.0f;
    for (const Enemy& e : enemies) total += e.health;
    return total;
}

}  // namespace bot
