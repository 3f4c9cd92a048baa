// The boss monster: wanders its ground, runs at the player it sees, stops to throw projectiles
// when the player is close, and dies when its health falls below zero.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class MeshRenderer;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class ShootingAiTut : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    // The player's body ("Capsule").
    engine::Ref<engine::Transform> player;
    // Where projectiles appear, and their rotation.
    engine::Ref<engine::Transform> AttackSpawn;
    // The animator of the model (child 0).
    engine::Ref<engine::Animator> Animator;
    // The run controller sets it by career level.
    float health = 10000.0f;
    engine::LayerMask whatIsGround;
    // The player's layers, for the sight and attack tests.
    engine::LayerMask Player;
    engine::Vector3 walkPoint{0.0f};
    bool walkPointSet = false;
    float walkPointRange = 20.0f;
    float timeBetweenAttacks = 2.0f;
    bool alreadyAttacked = false;
    bool isDead = false;
    float sightRange = 120.0f;
    float attackRange = 60.0f;
    bool playerInSightRange = false;
    bool playerInAttackRange = false;
    // Body looks while wandering, attacking and chasing.
    engine::Material green;
    engine::Material red;
    engine::Material yellow;
    // Thrown at the player; carries a rigid body.
    engine::Ref<engine::GameObject> projectile;
    engine::AudioClipPtr EnemySound;
    // Falls back to the run controller's effect source.
    engine::Ref<engine::AudioSource> FXSound;
    engine::Ref<engine::GameObject> HitEffect;
    engine::Ref<engine::GameObject> DeathEffect;

    // Chase speeds: a far player is run at, a near one approached.
    static constexpr float kFarChaseSpeed = 17.0f;
    static constexpr float kNearChaseSpeed = 11.0f;
    static constexpr float kFarChaseDistance = 45.0f;
    static constexpr float kProjectileSpeed = 50.0f;
    static constexpr float kRemoveAfterDeath = 3.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The boss's damage entry for the kit's weapons and arrows.
    void TakeDamage(float damage);
    void ResetAttack();
    void Destroyy();

private:
    void Patroling();
    void ChasePlayer();
    void AttackPlayer();
    void SearchWalkPoint();
    void SetBodyMaterial(const engine::Material& material);
    void PlayState(const char* state);
    void SpawnEffect(engine::GameObject* effect, const char* field);

    // The body's renderer, looked for again only when the hierarchy changed.
    engine::MeshRenderer* mBody = nullptr;
    engine::HierarchyStamp mBodyLooked;
};

}  // namespace game
