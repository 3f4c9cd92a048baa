// An enemy alert zone: raises the alert banner once when the player comes near, and every
// time a monster walks in; the banner hides 5 s later.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace game {

class ZoneTrigger : public engine::Component {
public:
    // Result of this frame's sphere test.
    bool playerInSightRange = false;
    float sightRange = 0.0f;
    engine::LayerMask whatIsPlayer;
    // The player has already raised this zone's alert.
    bool Ispanel = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void test();

private:
    void RaiseAlert();
};

}  // namespace game
