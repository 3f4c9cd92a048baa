/*
 * Supplies the explosion for the shared bouncing projectile: it pushes the bodies in range away
 * from the centre, then schedules the object's removal.
 */
#include "game/weapons/CustomBullet.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

IRONWAY_COMPONENT(CustomBullet) {
    SharedFields<CustomBullet> shared(r);
    BouncingBulletBase::DescribeLeadingFields(shared);
    r.field("explosionForce", &CustomBullet::explosionForce);
    BouncingBulletBase::DescribeTrailingFields(shared);
    BouncingBulletBase::DescribeMethods(shared);
}

void CustomBullet::Burst() {
    const engine::Vector3 centre = transform().position();
    // A range that is not above zero skips the push but not the removal below, so the projectile
    // still disappears.
    if (RequireAboveZero(*this, "explosionRange", explosionRange)) {
        for (engine::Collider* hit :
             engine::Physics::OverlapSphere(centre, explosionRange, whatIsEnemies)) {
            // Colliders whose own object has no Rigidbody are passed over.
            if (auto* body = hit->gameObject().GetComponent<engine::Rigidbody>())
                body->AddExplosionForce(explosionForce, centre, explosionRange);
        }
    }
    Invoke("Delay", 0.05f);
}

}  // namespace game
