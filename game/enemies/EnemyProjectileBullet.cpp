#include "game/enemies/EnemyProjectileBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/MissingReference.h"
#include "game/enemies/EnemyHooks.h"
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
        if (const auto& trainHit = EnemyHooks::Get().trainHit) {
            trainHit(*this, kDamage);
        } else {
            ReportMissing(*this, "GameManager.instance");
        }
        engine::Destroy(&gameObject());
    }
}

}  // namespace game
