// The armed humanoid: wanders, chases and turns to the player; its gun fires while it is in its
// attack state. Dies when its health is spent (zero or below).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class ShootingAi : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    // Bools "walking", "shooting", "running", "dead".
    engine::Ref<engine::Animator> animator;
    // Pulled down every frame.
    engine::Ref<engine::CharacterController> cc;
    // The on-foot player ("PlayerObj").
    engine::Ref<engine::Transform> player;
    int health = 100;
    float gravityMultiplier = 10.0f;
    engine::LayerMask whatIsGround;
    engine::LayerMask whatIsPlayer;
    engine::Vector3 walkPoint{0.0f};
    // Per-axis distance (x, z) to the wander target.
    engine::Vector2 distanceToWalkPoint{0.0f};
    bool walkPointSet = false;
    float walkPointRange = 10.0f;
    bool isPatroling = false;
    bool isChasing = false;
    bool isAttacking = false;
    bool isDead = false;
    float sightRange = 60.0f;
    float attackRange = 35.0f;
    bool playerInSightRange = false;
    bool playerInAttackRange = false;
    // While set the humanoid only wanders.
    bool blockingObject = false;
    // The gun model in each pose.
    engine::Ref<engine::GameObject> gunRunning;
    engine::Ref<engine::GameObject> gunWalking;
    engine::Ref<engine::GameObject> gunShooting;

    // Share of the remaining turn taken each frame.
    static constexpr float kTurnPerFrame = 0.15f;
    static constexpr float kRemoveAfterDeath = 2.8f;

    void Awake() override;
    void Update() override;

    // The humanoid's damage entry for the hitscan guns and exploding projectiles.
    void TakeDamage(int damage);
    void Destroyy();

private:
    void Decide();
    void Patroling();
    void ChasePlayer();
    void AttackPlayer();
    void PullDown();
    void Animate();
    void SetState(bool patroling, bool chasing, bool attacking);
    void TurnTowards(const engine::Vector3& target);
};

}  // namespace game
