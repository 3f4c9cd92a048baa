// The zone inside the player's train: walking in boards the train (the player rides along,
// the driving controls show, the monster turns on the train); walking out leaves it (the
// player stands free, the on-foot controls show, the monster hunts the player).
#pragma once

#include "engine/core/Component.h"

namespace game {

class ChildTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
