#include "game/enemies/EnemyProjectileBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/TrainBody.h"
#include "game/run/GameManager.h"
#include "game/run/MissingReference.h"
#include "game/run/health.h"
#include "kits/fpskit/FPSPlayer.h"

namespace game {

IRONWAY_COMPONENT(EnemyProjectileBullet) {}

void EnemyProjectileBullet::OnTriggerEnter(engine::Collider& other) {
    // The hit boxes sit a little inside the bodies: a projectile that only grazed a body used to
    // fly on through the train, so the bodies count as the train too. One that has struck already
    // (a body and its hit box in one step) strikes once.
    if (gameObject().destroyed()) return;
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        if (auto* player = touched.GetComponent<fpskit::FPSPlayer>()) {
            player->ApplyDamage(kDamage, &gameObject());
        }
        engine::Destroy(&gameObject());
    } else if (IsTrainBody(other)) {
        GameManager* run = GameManager::instance.get();
        if (!run || !run->trainHp) {
            ReportMissing(*this, !run ? "GameManager.instance" : "GameManager.trainHp");
        } else {
            run->trainHp->Health -= kDamage;
        }
        engine::Destroy(&gameObject());
    }
}

}  // namespace game
