/*
 * Moves a weapon between lying in the world and being carried, switching its gun script and
 * physics to match. Start applies the state the scene gives it, and Update turns key or button
 * presses into PickUp and Drop. The equipped flag belongs to one weapon, while Slot() is shared by
 * its kind, so both have to change together.
 */
#include "game/weapons/WeaponPickUp.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"
#include "game/weapons/ProjectileGun.h"
#include "game/weapons/WeaponSettingCheck.h"
#include "kits/touch/Input.h"

namespace game {

using engine::Vector3;
using touch::Input;
using touch::KeyCode;

bool WeaponPickUp::HasReferences() const {
    // The chain stops at the first unset reference, so one name is reported at a time; null means
    // that nothing is missing.
    const char* missing = !gunScript      ? "gunScript"
                          : !rb           ? "rb"
                          : !coll         ? "coll"
                          : !player       ? "player"
                          : !gunContainer ? "gunContainer"
                          : !fpsCam       ? "fpsCam"
                                          : nullptr;
    if (missing) ReportMissing(*this, missing);
    return missing == nullptr;
}

void WeaponPickUp::SetCarriedPhysics(bool carried) {
    rb->isKinematic = carried;
    coll->SetIsTrigger(carried);
}

void WeaponPickUp::Start() {
    if (!HasReferences()) return;
    if (!equipped) {
        gunScript->SetEnabled(false);
        SetCarriedPhysics(false);
        return;
    }
    // When the kind answers false, the script keeps whatever enabled state it already has.
    if (EnablesGunWhenStartingCarried()) gunScript->SetEnabled(true);
    SetCarriedPhysics(true);
    Slot() = true;
}

void WeaponPickUp::Update() {
    if (!HasReferences()) return;
    if (!RequireAboveZero(*this, "pickUpRange", pickUpRange)) return;
    const float distance = glm::length(player->transform().position() - transform().position());
    // The on-screen PICK UP button has a name of its own: at the cab's door E boards the train
    // and never reaches here, but the button must still pick the weapon up.
    const bool asked = Input::GetKeyDown(KeyCode::E) || Input::GetButtonDown(kPickUpButton);
    // Of two weapons of one kind in range, the first to update fills the slot and the second then
    // finds it full.
    if (!equipped && distance <= pickUpRange && asked && !Slot()) PickUp();
    if (equipped && Input::GetKeyDown(KeyCode::Q)) Drop();
}

void WeaponPickUp::PickUp() {
    if (!HasReferences()) return;
    equipped = true;
    Slot() = true;
    // The parent is set first because the local values below are relative to it: they put the
    // weapon exactly on the container.
    transform().SetParent(&gunContainer->transform());
    transform().SetLocalPosition(Vector3(0.0f));
    transform().SetLocalRotation(engine::math::kIdentity);
    transform().SetLocalScale(Vector3(1.0f));
    // A carried weapon neither falls nor pushes anything.
    SetCarriedPhysics(true);
    gunScript->SetEnabled(true);
}

void WeaponPickUp::Drop() {
    if (!HasReferences()) return;
    equipped = false;
    Slot() = false;
    transform().SetParent(nullptr, true);
    // Must come before the velocity and impulses below, since a kinematic body does not respond to
    // forces.
    SetCarriedPhysics(false);
    // The thrown weapon keeps the player's motion.
    if (auto* playerBody = player->GetComponent<engine::Rigidbody>())
        rb->SetVelocity(playerBody->velocity());
    else
        ReportBadSetting(*this, "player", "has no Rigidbody");
    const engine::Transform& cam = fpsCam->transform();
    // These impulses add to the velocity taken over from the player, so that has to be set first.
    rb->AddForce(cam.forward() * dropForwardForce, engine::ForceMode::Impulse);
    rb->AddForce(cam.up() * dropUpwardForce, engine::ForceMode::Impulse);
    // One random number serves all three axes: 0.3 gives a torque of (3, 3, 3), and the limits are
    // -10 and 10.
    const float spin = engine::Random::Range(-1.0f, 1.0f) * 10.0f;
    rb->AddTorque(Vector3(spin));
    gunScript->SetEnabled(false);
}

}  // namespace game
