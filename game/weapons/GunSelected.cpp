/*
 * Switches a set of gun objects so that at most one is active, skipping empty entries.
 */
#include "game/weapons/GunSelected.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

IRONWAY_COMPONENT(GunSelected) {
    r.field("Guns", &GunSelected::Guns);
    r.field("GunIndex", &GunSelected::GunIndex);
    r.method("SwitchGun", &GunSelected::SwitchGun);
}

void GunSelected::SwitchGun(int index) {
    for (auto& gun : Guns) {
        if (gun) gun->SetActive(false);
    }
    // Checked after the hiding loop: with three guns, index 3 hides all and leaves GunIndex
    // unchanged.
    if (index < 0 || index >= static_cast<int>(Guns.size())) return;
    GunIndex = index;
    if (Guns[index]) Guns[index]->SetActive(true);
}

}  // namespace game
