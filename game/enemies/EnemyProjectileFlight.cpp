/*
 * Sets the projectile moving once at launch and schedules its removal in the same step, so no
 * per-frame work is needed.
 */
#include "game/enemies/EnemyProjectileFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_COMPONENT(EnemyProjectileFlight) {
    r.field("speed", &EnemyProjectileFlight::speed);
    r.field("lifetime", &EnemyProjectileFlight::lifetime);
}

void EnemyProjectileFlight::Start() {
    // A projectile with speed 0 needs no Rigidbody here, so none is reported missing.
    if (speed != 0.0f) {
        if (auto* body = GetComponent<engine::Rigidbody>())
            body->SetVelocity(transform().forward() * speed);
        else
            ReportMissing(*this, "Rigidbody");
    }
    // At a speed of 20 and the default 4 s, an unhindered projectile covers 80 units before this
    // removes it.
    engine::Destroy(&gameObject(), lifetime);
}

}  // namespace game
