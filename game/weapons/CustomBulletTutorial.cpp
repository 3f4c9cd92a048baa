/*
 * Supplies an explosion that pushes nothing: Burst only logs and schedules Delay, which removes
 * the object 0.05 s later.
 */
#include "game/weapons/CustomBulletTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"

namespace game {

IRONWAY_COMPONENT(CustomBulletTutorial) {
    SharedFields<CustomBulletTutorial> shared(r);
    BouncingBulletBase::DescribeLeadingFields(shared);
    BouncingBulletBase::DescribeTrailingFields(shared);
    BouncingBulletBase::DescribeMethods(shared);
}

void CustomBulletTutorial::Burst() {
    engine::Log("1");
    Invoke("Delay", 0.05f);
    engine::Log("2");
}

}  // namespace game
