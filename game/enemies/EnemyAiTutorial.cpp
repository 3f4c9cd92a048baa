/*
 * Two sphere tests around the walker each frame, one per range, pick wandering, chasing or
 * attacking, and the chosen step steers the navigation agent. Two flags carry state between
 * frames: walkPointSet keeps a destination until it is reached, and alreadyAttacked holds back the
 * next throw until the delayed ResetAttack clears it. Damage comes from outside through
 * TakeDamage, which schedules the removal of the object once health is spent.
 */
#include "game/enemies/EnemyAiTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"
#include "game/enemies/WalkPointSearch.h"

namespace game {

IRONWAY_COMPONENT(EnemyAiTutorial) {
    r.field("agent", &EnemyAiTutorial::agent);
    r.field("player", &EnemyAiTutorial::player);
    r.field("whatIsGround", &EnemyAiTutorial::whatIsGround);
    r.field("whatIsPlayer", &EnemyAiTutorial::whatIsPlayer);
    r.field("health", &EnemyAiTutorial::health);
    r.field("walkPoint", &EnemyAiTutorial::walkPoint);
    r.field("walkPointSet", &EnemyAiTutorial::walkPointSet);
    r.field("walkPointRange", &EnemyAiTutorial::walkPointRange);
    r.field("timeBetweenAttacks", &EnemyAiTutorial::timeBetweenAttacks);
    r.field("alreadyAttacked", &EnemyAiTutorial::alreadyAttacked);
    r.field("projectile", &EnemyAiTutorial::projectile);
    r.field("sightRange", &EnemyAiTutorial::sightRange);
    r.field("attackRange", &EnemyAiTutorial::attackRange);
    r.field("playerInSightRange", &EnemyAiTutorial::playerInSightRange);
    r.field("playerInAttackRange", &EnemyAiTutorial::playerInAttackRange);
    // The delayed calls below refer to ResetAttack and DestroyEnemy by these strings, so a rename
    // has to change both places.
    r.method("TakeDamage", &EnemyAiTutorial::TakeDamage);
    r.method("ResetAttack", &EnemyAiTutorial::ResetAttack);
    r.method("DestroyEnemy", &EnemyAiTutorial::DestroyEnemy);
}

void EnemyAiTutorial::Awake() {
    // Without an object of that name, player keeps whatever reference it already had.
    if (engine::GameObject* body = engine::GameObject::Find("PlayerObj"))
        player = &body->transform();
    agent = GetComponent<engine::NavMeshAgent>();
}

void EnemyAiTutorial::Update() {
    const engine::Vector3 here = transform().position();
    playerInSightRange = engine::Physics::CheckSphere(here, sightRange, whatIsPlayer);
    playerInAttackRange = engine::Physics::CheckSphere(here, attackRange, whatIsPlayer);
    // With the default ranges of 40 and 15, a player 30 away is chased and one 10 away is
    // attacked. The tests expect attackRange to be no larger than sightRange.
    if (!playerInSightRange && !playerInAttackRange) Patroling();
    if (playerInSightRange && !playerInAttackRange) ChasePlayer();
    if (playerInAttackRange && playerInSightRange) AttackPlayer();
}

void EnemyAiTutorial::Patroling() {
    if (!agent) {
        ReportMissing(*this, "agent");
        return;
    }
    if (!walkPointSet) {
        walkPointSet = SearchWalkPoint(transform(), walkPointRange, whatIsGround, walkPoint);
    }
    if (walkPointSet) agent->SetDestination(walkPoint);
    // Coming within 1 unit, height included, drops the point, so the next wandering frame searches
    // for a new one.
    if (engine::math::Distance(transform().position(), walkPoint) < 1.0f) walkPointSet = false;
}

void EnemyAiTutorial::ChasePlayer() {
    if (!agent || !player) {
        ReportMissing(*this, !agent ? "agent" : "player");
        return;
    }
    agent->SetDestination(player->position());
}

void EnemyAiTutorial::AttackPlayer() {
    if (!agent || !player) {
        ReportMissing(*this, !agent ? "agent" : "player");
        return;
    }
    // Making its own position the destination halts the walker while it aims.
    agent->SetDestination(transform().position());
    transform().LookAt(player->position());
    // Halting and turning happen on every attacking frame; only the throw below waits for the
    // interval.
    if (alreadyAttacked) return;
    if (!projectile) {
        ReportMissing(*this, "projectile");
    } else {
        engine::GameObject* lobbed =
            engine::Instantiate(*projectile, transform().position(), engine::math::kIdentity);
        if (auto* body = lobbed->GetComponent<engine::Rigidbody>()) {
            // LookAt has already turned forward to the player, so this impulse carries the throw
            // and the next one lifts it. For a body of mass 1 they add 32 forward and 8 up, a
            // launch about 14 degrees above the line of sight.
            body->AddForce(transform().forward() * kForwardImpulse, engine::ForceMode::Impulse);
            body->AddForce(transform().up() * kUpImpulse, engine::ForceMode::Impulse);
        } else {
            ReportMissing(*this, "projectile (its Rigidbody)");
        }
    }
    // Set even when nothing could be thrown, so a missing projectile also waits out the interval
    // before the next try.
    alreadyAttacked = true;
    Invoke("ResetAttack", timeBetweenAttacks);
}

void EnemyAiTutorial::ResetAttack() {
    alreadyAttacked = false;
}

void EnemyAiTutorial::TakeDamage(int damage) {
    health -= static_cast<float>(damage);
    // Starting from 100, three hits of 40 leave 60, 20 and -20, and the third one schedules the
    // removal.
    if (health <= 0.0f) Invoke("DestroyEnemy", kRemoveAfterDeath);
}

void EnemyAiTutorial::DestroyEnemy() {
    engine::Destroy(&gameObject());
}

}  // namespace game
