/*
 * Registers PickUpSystem through the same shared description as PickUpController.
 */
#include "game/weapons/PickUpSystem.h"

#include "game/weapons/WeaponPickUpFields.h"

namespace game {

IRONWAY_COMPONENT(PickUpSystem) {
    DescribeWeaponPickUp(r);
}

}  // namespace game
