/*
 * Drives a monster that wanders, runs at the player or stands and throws projectiles, picking a
 * behaviour each frame from two sphere checks around itself. Awake gathers the references that
 * Start and the behaviours use. The behaviours steer the shared agent and recolour the body, and
 * alreadyAttacked spaces the throws through a delayed ResetAttack. TakeDamage, called from
 * outside, sets isDead, which stops Update, and schedules Destroyy.
 */
#include "game/enemies/ShootingAiTut.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"
#include "game/enemies/EnemyHooks.h"
#include "game/enemies/WalkPointSearch.h"
#include "game/enemies/patrol.h"

namespace game {

IRONWAY_COMPONENT(ShootingAiTut) {
    r.field("agent", &ShootingAiTut::agent);
    r.field("player", &ShootingAiTut::player);
    r.field("AttackSpawn", &ShootingAiTut::AttackSpawn);
    r.field("Animator", &ShootingAiTut::Animator);
    r.field("health", &ShootingAiTut::health);
    r.field("whatIsGround", &ShootingAiTut::whatIsGround);
    r.field("Player", &ShootingAiTut::Player);
    r.field("walkPoint", &ShootingAiTut::walkPoint);
    r.field("walkPointSet", &ShootingAiTut::walkPointSet);
    r.field("walkPointRange", &ShootingAiTut::walkPointRange);
    r.field("timeBetweenAttacks", &ShootingAiTut::timeBetweenAttacks);
    r.field("alreadyAttacked", &ShootingAiTut::alreadyAttacked);
    r.field("isDead", &ShootingAiTut::isDead);
    r.field("sightRange", &ShootingAiTut::sightRange);
    r.field("attackRange", &ShootingAiTut::attackRange);
    r.field("playerInSightRange", &ShootingAiTut::playerInSightRange);
    r.field("playerInAttackRange", &ShootingAiTut::playerInAttackRange);
    r.field("green", &ShootingAiTut::green);
    r.field("red", &ShootingAiTut::red);
    r.field("yellow", &ShootingAiTut::yellow);
    r.field("projectile", &ShootingAiTut::projectile);
    r.field("EnemySound", &ShootingAiTut::EnemySound);
    r.field("FXSound", &ShootingAiTut::FXSound);
    r.field("HitEffect", &ShootingAiTut::HitEffect);
    r.field("DeathEffect", &ShootingAiTut::DeathEffect);
    // Invoke takes ResetAttack and Destroyy as strings further down, so these names and those
    // calls must change together.
    r.method("TakeDamage", &ShootingAiTut::TakeDamage);
    r.method("ResetAttack", &ShootingAiTut::ResetAttack);
    r.method("Destroyy", &ShootingAiTut::Destroyy);
}

// If there is no "Capsule" or no child model, player and Animator stay as they were set, whereas
// agent is replaced by whatever the lookup gives. Start's PlayState relies on the Animator found
// here.
void ShootingAiTut::Awake() {
    if (engine::GameObject* body = engine::GameObject::Find("Capsule")) player = &body->transform();
    agent = GetComponent<engine::NavMeshAgent>();
    if (transform().childCount() > 0) {
        Animator = transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
    }
}

void ShootingAiTut::Start() {
    PlayState("Idle");
    const auto& runSound = EnemyHooks::Get().runSound;
    // A source that is already set wins. The hook may be empty, and then the throws stay silent.
    if (!FXSound && runSound) FXSound = runSound();
}

void ShootingAiTut::Update() {
    if (isDead) return;
    const engine::Vector3 here = transform().position();
    playerInSightRange = engine::Physics::CheckSphere(here, sightRange, Player);
    playerInAttackRange = engine::Physics::CheckSphere(here, attackRange, Player);
    // With the default ranges, a player collider 80 units away is inside 120 but outside 60, so
    // the monster chases; at 50 it attacks and at 150 it wanders. attackRange has to stay within
    // sightRange, since a player in the attack sphere alone matches none of the three cases.
    if (!playerInSightRange && !playerInAttackRange) Patroling();
    if (playerInSightRange && !playerInAttackRange) ChasePlayer();
    if (playerInAttackRange && playerInSightRange) AttackPlayer();
}

void ShootingAiTut::Patroling() {
    if (!agent) {
        ReportMissing(*this, "agent");
        return;
    }
    if (!walkPointSet) SearchWalkPoint();
    if (walkPointSet) agent->SetDestination(walkPoint);
    // Reaching the point only clears the flag, and the next wandering frame searches again. A
    // failed search leaves the flag clear too, so it is retried in the same way.
    if (engine::math::Distance(transform().position(), walkPoint) < 1.0f) walkPointSet = false;
    SetBodyMaterial(green);
}

void ShootingAiTut::SearchWalkPoint() {
    if (game::SearchWalkPoint(transform(), walkPointRange, whatIsGround, walkPoint)) {
        walkPointSet = true;
    }
}

void ShootingAiTut::ChasePlayer() {
    if (!agent || !player) {
        ReportMissing(*this, !agent ? "agent" : "player");
        return;
    }
    PlayState("Run");
    const float distance = engine::math::Distance(transform().position(), player->position());
    agent->speed = distance >= kFarChaseDistance ? kFarChaseSpeed : kNearChaseSpeed;
    agent->SetDestination(player->position());
    SetBodyMaterial(yellow);
}

void ShootingAiTut::AttackPlayer() {
    if (!agent || !player) {
        ReportMissing(*this, !agent ? "agent" : "player");
        return;
    }
    PlayState("Attack");
    // Its own position as the destination halts the agent. The turn that follows must come before
    // the throw, which takes forward() as its direction.
    agent->SetDestination(transform().position());
    transform().LookAt(player->position());
    if (!alreadyAttacked) {
        if (FXSound && EnemySound) FXSound->PlayOneShot(EnemySound);
        if (!projectile || !AttackSpawn) {
            ReportMissing(*this, !projectile ? "projectile" : "AttackSpawn");
        } else {
            engine::GameObject* thrown =
                engine::Instantiate(*projectile, AttackSpawn->position(), AttackSpawn->rotation());
            if (auto* body = thrown->GetComponent<engine::Rigidbody>()) {
                body->SetVelocity(transform().forward() * kProjectileSpeed);
            } else {
                ReportMissing(*this, "projectile (its Rigidbody)");
            }
        }
        // Set even when a reference was missing, so the cooldown also limits that report to one
        // per timeBetweenAttacks.
        alreadyAttacked = true;
        Invoke("ResetAttack", timeBetweenAttacks);
    }
    SetBodyMaterial(red);
}

// A reset still pending at death leaves the flag set.
void ShootingAiTut::ResetAttack() {
    if (!isDead) alreadyAttacked = false;
}

void ShootingAiTut::TakeDamage(float damage) {
    health -= damage;
    // Exactly zero is still alive: from 10000, four hits of 2500 leave 0 and play Hit, and the
    // fifth, reaching -2500, kills.
    if (health < 0.0f) {
        isDead = true;
        SpawnEffect(DeathEffect.get(), "DeathEffect");
        if (agent) agent->speed = 0.0f;
        // A dead monster's mover must not carry on walking it or throwing.
        if (auto* mover = GetComponent<patrol>()) mover->SetEnabled(false);
        PlayState("Die");
        // The delay gives the Die state time to show before the object goes.
        Invoke("Destroyy", kRemoveAfterDeath);
    } else {
        SpawnEffect(HitEffect.get(), "HitEffect");
        PlayState("Hit");
    }
}

void ShootingAiTut::Destroyy() {
    engine::Destroy(&gameObject());
}

// mBody is a raw pointer, so the hierarchy stamp has to be checked before it is used; a change
// brings a new lookup, which may also find nothing.
void ShootingAiTut::SetBodyMaterial(const engine::Material& material) {
    // The body is the first renderer of the monster (its own, else its model's).
    if (mBodyLooked.Renew(world()))
        mBody = gameObject().GetComponentInChildren<engine::MeshRenderer>();
    if (mBody) mBody->material = material;
}

void ShootingAiTut::PlayState(const char* state) {
    if (!Animator) {
        ReportMissing(*this, "Animator");
        return;
    }
    Animator->Play(state);
}

void ShootingAiTut::SpawnEffect(engine::GameObject* effect, const char* field) {
    if (!effect) {
        ReportMissing(*this, field);
        return;
    }
    engine::Instantiate(*effect, transform().position(), transform().rotation());
}

}  // namespace game
