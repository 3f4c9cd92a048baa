#include "kits/fpskit/WeaponBehavior.h"

#include "engine/core/Registry.h"

namespace fpskit {

IRONWAY_COMPONENT(WeaponBehavior) {
    r.field("damageAmt", &WeaponBehavior::damageAmt);
    r.field("ammo", &WeaponBehavior::ammo);
}

}  // namespace fpskit
