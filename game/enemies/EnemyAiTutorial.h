// A plain walker of the navigation mesh: wanders, walks at the player it sees and lobs a
// projectile when close; no animation, looks or sounds. Removed half a second after dying.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class EnemyAiTutorial : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    // The on-foot player ("PlayerObj").
    engine::Ref<engine::Transform> player;
    engine::LayerMask whatIsGround;
    engine::LayerMask whatIsPlayer;
    float health = 100.0f;
    engine::Vector3 walkPoint{0.0f};
    bool walkPointSet = false;
    float walkPointRange = 10.0f;
    float timeBetweenAttacks = 2.0f;
    bool alreadyAttacked = false;
    // Lobbed at the player; carries a rigid body.
    engine::Ref<engine::GameObject> projectile;
    float sightRange = 40.0f;
    float attackRange = 15.0f;
    bool playerInSightRange = false;
    bool playerInAttackRange = false;

    static constexpr float kForwardImpulse = 32.0f;
    static constexpr float kUpImpulse = 8.0f;
    static constexpr float kRemoveAfterDeath = 0.5f;

    void Awake() override;
    void Update() override;

    void TakeDamage(int damage);
    void ResetAttack();
    void DestroyEnemy();

private:
    void Patroling();
    void ChasePlayer();
    void AttackPlayer();
};

}  // namespace game
