// The registration both pick-ups share: their fields in declaration order, PickUpSystem's
// extra pickUpTime after pickUpRange, and the class's own slot.
#pragma once

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/ProjectileGun.h"
#include "game/weapons/SharedFields.h"
#include "game/weapons/WeaponPickUp.h"

namespace game {

// Owner is the concrete pick-up class: the base's members are registered on that class's own
// builder, so each class needs its own call.
template <class Owner>
void DescribeWeaponPickUp(engine::TypeBuilder<Owner>& r) {
    using W = WeaponPickUp;
    SharedFields<Owner> shared(r);
    shared.field("gunScript", &W::gunScript);
    shared.field("rb", &W::rb);
    shared.field("coll", &W::coll);
    shared.field("player", &W::player);
    shared.field("gunContainer", &W::gunContainer);
    shared.field("fpsCam", &W::fpsCam);
    shared.field("pickUpRange", &W::pickUpRange);
    // Decided at compile time for each Owner: a class without a pickUpTime member simply gets no
    // such field. It goes through r because the member belongs to Owner, not to the shared base.
    if constexpr (requires { &Owner::pickUpTime; }) r.field("pickUpTime", &Owner::pickUpTime);
    shared.field("dropForwardForce", &W::dropForwardForce);
    shared.field("dropUpwardForce", &W::dropUpwardForce);
    shared.field("equipped", &W::equipped);
    // Both lambdas ignore the instance and use the static of Owner, so setting slotFull through
    // one weapon changes it for the whole class.
    r.template property<bool>(
        "slotFull", [](const Owner&) { return Owner::slotFull; },
        [](Owner&, const bool& full) { Owner::slotFull = full; });
    shared.method("PickUp", &W::PickUp);
    shared.method("Drop", &W::Drop);
}

}  // namespace game
