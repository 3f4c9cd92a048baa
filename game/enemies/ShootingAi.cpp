/*
 * Runs a soldier in three steps per frame: Decide picks patrolling, chasing or attacking from two
 * sphere tests, PullDown moves the character controller downwards, and Animate copies the state to
 * the animator and the gun models. The state lives in isPatroling, isChasing and isAttacking,
 * written together through SetState; EnemyGun reads isAttacking to know when to fire. TakeDamage
 * ends it all by clearing the three flags, setting isDead and scheduling Destroyy.
 */
#include "game/enemies/ShootingAi.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/MissingReference.h"
#include "game/enemies/WalkPointSearch.h"

namespace game {

IRONWAY_COMPONENT(ShootingAi) {
    r.field("agent", &ShootingAi::agent);
    r.field("animator", &ShootingAi::animator);
    r.field("cc", &ShootingAi::cc);
    r.field("player", &ShootingAi::player);
    r.field("health", &ShootingAi::health);
    r.field("gravityMultiplier", &ShootingAi::gravityMultiplier);
    r.field("whatIsGround", &ShootingAi::whatIsGround);
    r.field("whatIsPlayer", &ShootingAi::whatIsPlayer);
    r.field("walkPoint", &ShootingAi::walkPoint);
    r.field("distanceToWalkPoint", &ShootingAi::distanceToWalkPoint);
    r.field("walkPointSet", &ShootingAi::walkPointSet);
    r.field("walkPointRange", &ShootingAi::walkPointRange);
    r.field("isPatroling", &ShootingAi::isPatroling);
    r.field("isChasing", &ShootingAi::isChasing);
    r.field("isAttacking", &ShootingAi::isAttacking);
    r.field("isDead", &ShootingAi::isDead);
    r.field("sightRange", &ShootingAi::sightRange);
    r.field("attackRange", &ShootingAi::attackRange);
    r.field("playerInSightRange", &ShootingAi::playerInSightRange);
    r.field("playerInAttackRange", &ShootingAi::playerInAttackRange);
    r.field("blockingObject", &ShootingAi::blockingObject);
    r.field("gunRunning", &ShootingAi::gunRunning);
    r.field("gunWalking", &ShootingAi::gunWalking);
    r.field("gunShooting", &ShootingAi::gunShooting);
    r.method("TakeDamage", &ShootingAi::TakeDamage);
    // The delayed call in TakeDamage uses this exact string, double y included.
    r.method("Destroyy", &ShootingAi::Destroyy);
}

void ShootingAi::Awake() {
    if (engine::GameObject* body = engine::GameObject::Find("PlayerObj"))
        player = &body->transform();
}

void ShootingAi::Update() {
    // Deciding comes first so that the animation shows this frame's state. The other two steps go
    // on after death, until the object is removed.
    Decide();
    PullDown();
    Animate();
}

void ShootingAi::Decide() {
    if (isDead) return;
    const engine::Vector3 here = transform().position();
    playerInSightRange = engine::Physics::CheckSphere(here, sightRange, whatIsPlayer);
    playerInAttackRange = engine::Physics::CheckSphere(here, attackRange, whatIsPlayer);
    // A set blockingObject forces patrolling whatever the ranges say, which is why the other two
    // branches also require it to be unset.
    if ((!playerInSightRange && !playerInAttackRange) || blockingObject) Patroling();
    if (playerInSightRange && !playerInAttackRange && !blockingObject) ChasePlayer();
    if (playerInSightRange && playerInAttackRange && !blockingObject) AttackPlayer();
}

// Writing all three flags together keeps at most one of them true; death passes three times false.
void ShootingAi::SetState(bool patroling, bool chasing, bool attacking) {
    isPatroling = patroling;
    isChasing = chasing;
    isAttacking = attacking;
}

void ShootingAi::Patroling() {
    if (isDead) return;
    SetState(true, false, false);
    const engine::Vector3 here = transform().position();
    // The second part holds the z distance, and height is left out. From (3, 0, 4) to a point at
    // (3.5, 2, 4.8) this gives 0.5 and 0.8, which counts as arrived below.
    distanceToWalkPoint = {std::abs(walkPoint.x - here.x), std::abs(walkPoint.z - here.z)};
    if (!walkPointSet && !isDead) {
        walkPointSet = SearchWalkPoint(transform(), walkPointRange, whatIsGround, walkPoint);
    }
    if (walkPointSet) {
        if (!agent) {
            ReportMissing(*this, "agent");
            return;
        }
        agent->SetDestination(walkPoint);
        TurnTowards(walkPoint);
    }
    // Each axis is tested on its own, so the arrival zone is a square reaching 1 unit to each side
    // of the point, not a circle.
    if (distanceToWalkPoint.x < 1.0f && distanceToWalkPoint.y < 1.0f) walkPointSet = false;
}

void ShootingAi::ChasePlayer() {
    if (isDead) return;
    SetState(false, true, false);
    if (!agent || !player) {
        ReportMissing(*this, !agent ? "agent" : "player");
        return;
    }
    agent->SetDestination(player->position());
    TurnTowards(player->position());
}

void ShootingAi::AttackPlayer() {
    if (isDead) return;
    // Set before the player is used, as this flag is what makes the gun fire.
    SetState(false, false, true);
    if (!player) {
        ReportMissing(*this, "player");
        return;
    }
    // The agent keeps its last destination; the gun fires while this state lasts.
    transform().LookAt(player->position());
}

void ShootingAi::TurnTowards(const engine::Vector3& target) {
    const engine::Quaternion look = engine::math::LookRotation(target - transform().position());
    // Each call closes a share of the angle still left, so the turn slows as it nears the target.
    // A share of 0.1, for example, would take 90 degrees to 81 and then to 72.9.
    transform().SetRotation(engine::math::Slerp(transform().rotation(), look, kTurnPerFrame));
}

void ShootingAi::PullDown() {
    if (!cc) {
        ReportMissing(*this, "cc");
        return;
    }
    // The step is a steady speed, not a growing fall: a gravityMultiplier of 10 moves the
    // controller 0.2 units down in a frame of 0.02 s. Down is taken from the soldier's own up, so
    // it tilts with the body.
    cc->Move(-transform().up() * engine::Time::deltaTime() * gravityMultiplier);
}

void ShootingAi::Animate() {
    if (!animator) {
        // A missing animator is reported but does not stop the gun models below from being
        // switched.
        ReportMissing(*this, "animator");
    } else {
        animator->SetBool("walking", isPatroling);
        animator->SetBool("shooting", isAttacking);
        animator->SetBool("running", isChasing);
        animator->SetBool("dead", isDead);
    }
    // The three gun models are optional, so an unset one is skipped without a report. After death
    // the flags are all false and each model that is set is hidden.
    if (gunWalking) gunWalking->SetActive(isPatroling);
    if (gunShooting) gunShooting->SetActive(isAttacking);
    if (gunRunning) gunRunning->SetActive(isChasing);
}

void ShootingAi::TakeDamage(int damage) {
    health -= damage;
    // Spent health is death: a soldier brought to exactly zero must not fight on.
    if (health <= 0) {
        // Clearing the flags silences the gun, and with isDead set Decide returns early, so
        // nothing raises them again.
        SetState(false, false, false);
        isDead = true;
        Invoke("Destroyy", kRemoveAfterDeath);
    }
}

void ShootingAi::Destroyy() {
    engine::Destroy(&gameObject());
}

}  // namespace game
