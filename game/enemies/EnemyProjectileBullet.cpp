/*
 * Sorts what the projectile touches by tag: a player is hurt through its FPSPlayer, the train
 * through the health object held by the running GameManager. Either touch ends the projectile,
 * even when there was nothing to take the damage from.
 */
#include "game/enemies/EnemyProjectileBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/run/GameManager.h"
#include "game/run/MissingReference.h"
#include "game/run/health.h"
#include "kits/fpskit/FPSPlayer.h"

namespace game {

IRONWAY_COMPONENT(EnemyProjectileBullet) {}

void EnemyProjectileBullet::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        if (auto* player = touched.GetComponent<fpskit::FPSPlayer>()) {
            player->ApplyDamage(kDamage, &gameObject());
        }
        engine::Destroy(&gameObject());
    }
    if (touched.CompareTag("TrainCollidier")) {
        GameManager* run = GameManager::instance.get();
        if (!run || !run->trainHp) {
            // Tells a scene with no run apart from a run that has no train health assigned.
            ReportMissing(*this, !run ? "GameManager.instance" : "GameManager.trainHp");
        } else {
            run->trainHp->Health -= kDamage;
        }
        engine::Destroy(&gameObject());
    }
}

}  // namespace game
