// The second weapon pick-up: the same keys, range and throw as PickUpController, its own slot
// (so one weapon of each kind can be carried), and a weapon that starts carried leaves its
// gun as the scene has it.
#pragma once

#include "game/weapons/WeaponPickUp.h"

namespace game {

class PickUpSystem : public WeaponPickUp {
public:
    // Kept for the templates; nothing reads it.
    float pickUpTime = 0.0f;
    // One slot for every PickUpSystem weapon; emptied when a scene loads (PickUpSlots).
    static inline bool slotFull = false;

protected:
    bool& Slot() const override { return slotFull; }
    bool EnablesGunWhenStartingCarried() const override { return false; }
};

}  // namespace game
