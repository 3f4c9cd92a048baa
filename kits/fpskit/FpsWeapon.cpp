/*
 * Registers the count of shots left, the component's single field.
 */
#include "kits/fpskit/FpsWeapon.h"

#include "engine/core/Registry.h"

namespace fpskit {

IRONWAY_COMPONENT(FpsWeapon) { r.field("ammo", &FpsWeapon::ammo); }

}  // namespace fpskit
