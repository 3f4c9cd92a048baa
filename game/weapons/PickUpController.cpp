/*
 * Registers PickUpController with the field description shared by the weapon pick-ups.
 */
#include "game/weapons/PickUpController.h"

#include "game/weapons/WeaponPickUpFields.h"

namespace game {

IRONWAY_COMPONENT(PickUpController) {
    DescribeWeaponPickUp(r);
}

}  // namespace game
