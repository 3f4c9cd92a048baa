// What both weapon pick-ups share: a weapon lying in the world is picked up with E (or the
// on-screen PICK UP button) when the player is close enough, sits at the weapon holder while
// carried, and is thrown with Q. Each registered class keeps one slot for all its weapons
// (see PickUpController, PickUpSystem).
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class ProjectileGun;

class WeaponPickUp : public engine::Component {
public:
    // The named button the on-screen PICK UP button holds.
    static constexpr std::string_view kPickUpButton = "PickUp";

    engine::Ref<ProjectileGun> gunScript;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::BoxCollider> coll;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> gunContainer;
    engine::Ref<engine::GameObject> fpsCam;
    float pickUpRange = 0.0f;
    float dropForwardForce = 0.0f;
    float dropUpwardForce = 0.0f;
    bool equipped = false;

    void Start() override;
    void Update() override;
    void PickUp();
    void Drop();

protected:
    // The slot shared by every weapon of the concrete class.
    virtual bool& Slot() const = 0;
    // Whether a weapon that starts the scene carried switches its gun on.
    virtual bool EnablesGunWhenStartingCarried() const = 0;

private:
    bool HasReferences() const;
    // Kinematic body and trigger collider while carried; a simulated, solid body while lying.
    void SetCarriedPhysics(bool carried);
};

}  // namespace game
