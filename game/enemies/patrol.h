// The monster's mover: sends its agent after the train or the on-foot player (points[0]) and
// spits a projectile at that target whenever it gets close.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class patrol : public engine::Component {
public:
    // Targets; element 0 is the train's or the player's health object (the boarding zone
    // rewrites it).
    std::vector<engine::Ref<engine::Transform>> points;
    int destPoint = 0;
    engine::Ref<engine::NavMeshAgent> agent;
    // Spat at the target; flies by itself.
    engine::Ref<engine::GameObject> projectileAttack;
    engine::Ref<engine::Transform> spawnBulletPosition;
    bool alreadyAttacked = false;
    float timeBetweenAttacks = 3.0f;

    // The patrol that started last.
    static engine::Ref<patrol> instance;

    // Within this much beyond its stopping distance the monster attacks, even while walking.
    static constexpr float kAttackReach = 10.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ResetAttack();

private:
    void Attack();
    void GotoNextPoint();
};

}  // namespace game
