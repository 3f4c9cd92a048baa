// The registration both pick-ups share: their fields in declaration order, PickUpSystem's
// extra pickUpTime after pickUpRange, and the class's own slot.
#pragma once

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/ProjectileGun.h"
#include "game/weapons/WeaponPickUp.h"

namespace game {

template <class Owner>
void DescribeWeaponPickUp(engine::TypeBuilder<Owner>& r) {
    using W = WeaponPickUp;
    // Members of the shared base, seen as members of the pick-up being registered.
    auto f = [&r]<class T>(const char* name, T W::*member) {
        r.template field<T>(name, static_cast<T Owner::*>(member));
    };
    auto m = [&r](const char* name, void (W::*method)()) {
        r.method(name, static_cast<void (Owner::*)()>(method));
    };
    f("gunScript", &W::gunScript);
    f("rb", &W::rb);
    f("coll", &W::coll);
    f("player", &W::player);
    f("gunContainer", &W::gunContainer);
    f("fpsCam", &W::fpsCam);
    f("pickUpRange", &W::pickUpRange);
    if constexpr (requires { &Owner::pickUpTime; }) r.field("pickUpTime", &Owner::pickUpTime);
    f("dropForwardForce", &W::dropForwardForce);
    f("dropUpwardForce", &W::dropUpwardForce);
    f("equipped", &W::equipped);
    r.template property<bool>(
        "slotFull", [](const Owner&) { return Owner::slotFull; },
        [](Owner&, const bool& full) { Owner::slotFull = full; });
    m("PickUp", &W::PickUp);
    m("Drop", &W::Drop);
}

}  // namespace game
