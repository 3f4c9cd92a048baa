/*
 * Walks an agent towards points[destPoint] and launches projectiles once it is near. Start fetches
 * the agent and sends it off; Update then attacks if close enough, plays Walk or Idle on the model
 * and renews the destination, so a point that moves is followed. Attack turns to points[0]
 * whatever destPoint is, and alreadyAttacked blocks further shots until ResetAttack.
 */
#include "game/enemies/patrol.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/MissingReference.h"

namespace game {

engine::Ref<patrol> patrol::instance;

IRONWAY_COMPONENT(patrol) {
    r.field("points", &patrol::points);
    r.field("destPoint", &patrol::destPoint);
    r.field("agent", &patrol::agent);
    r.field("projectileAttack", &patrol::projectileAttack);
    r.field("spawnBulletPosition", &patrol::spawnBulletPosition);
    r.field("alreadyAttacked", &patrol::alreadyAttacked);
    r.field("timeBetweenAttacks", &patrol::timeBetweenAttacks);
    r.method("ResetAttack", &patrol::ResetAttack);
}

void patrol::Start() {
    instance = this;
    agent = GetComponent<engine::NavMeshAgent>();
    if (agent) agent->autoBraking = false;
    GotoNextPoint();
}

void patrol::OnDestroy() {
    // A later patrol may have taken over instance in its own Start, so only the current holder
    // clears it.
    if (instance.get() == this) instance = nullptr;
}

void patrol::Update() {
    if (!agent) {
        ReportMissing(*this, "agent");
        return;
    }
    const float remaining = agent->remainingDistance();
    const float stopping = agent->stoppingDistance;
    // The pathPending test keeps a path still being computed from counting as near. kAttackReach
    // widens this limit past the Idle one below, so the monster can attack while Walk plays.
    if (!agent->pathPending() && remaining < stopping + kAttackReach) Attack();

    const char* state = "Walk";
    if (!agent->pathPending() && remaining < stopping) {
        state = "Idle";
        engine::Log(fmt::format("remainingDistance = {}", remaining));
        engine::Log(fmt::format("stoppingDistance = {}", stopping));
    }
    engine::Animator* animator =
        transform().childCount() > 0
            ? transform().GetChild(0)->gameObject().GetComponent<engine::Animator>()
            : nullptr;
    if (animator)
        animator->Play(state);
    else
        ReportMissing(*this, "animator of child 0");

    GotoNextPoint();
}

void patrol::Attack() {
    if (points.empty()) return;
    if (!points[0]) {
        ReportMissing(*this, "points[0]");
        return;
    }
    transform().LookAt(points[0]->position());
    // The turn above goes on during the cooldown; only the shot waits.
    if (alreadyAttacked) return;
    // Returns before alreadyAttacked is set, so a missing reference is tried again on the next
    // frame in reach.
    if (!projectileAttack || !spawnBulletPosition) {
        ReportMissing(*this, !projectileAttack ? "projectileAttack" : "spawnBulletPosition");
        return;
    }
    const engine::Vector3 from = spawnBulletPosition->position();
    // Normalised gives the zero direction for a spawn point on the monster's centre.
    const engine::Vector3 direction = engine::math::Normalized(transform().position() - from);
    engine::Instantiate(*projectileAttack, from,
                        engine::math::LookRotation(direction, engine::math::kUp));
    alreadyAttacked = true;
    Invoke("ResetAttack", timeBetweenAttacks);
}

void patrol::ResetAttack() {
    alreadyAttacked = false;
}

void patrol::GotoNextPoint() {
    if (points.empty() || !agent) return;
    // destPoint is a registered field, so its value is checked before indexing: with 3 points, 0
    // to 2 pass, while -1 or 3 is logged and the agent gets no new destination.
    if (destPoint < 0 || static_cast<size_t>(destPoint) >= points.size()) {
        engine::LogError(
            fmt::format("patrol on \"{}\": destPoint {} is outside points ({} entries)",
                        engine::World::PathOf(gameObject()), destPoint, points.size()));
        return;
    }
    if (!points[destPoint]) {
        ReportMissing(*this, "points");
        return;
    }
    agent->SetDestination(points[destPoint]->position());
}

}  // namespace game
