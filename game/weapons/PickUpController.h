// A projectile weapon the player picks up with E and throws with Q; the player carries at
// most one weapon of this kind, and a weapon that starts carried has its gun switched on.
#pragma once

#include "game/weapons/WeaponPickUp.h"

namespace game {

class PickUpController : public WeaponPickUp {
public:
    // One slot for every PickUpController weapon; emptied when a scene loads (PickUpSlots).
    static inline bool slotFull = false;

protected:
    bool& Slot() const override { return slotFull; }
    bool EnablesGunWhenStartingCarried() const override { return true; }
};

}  // namespace game
