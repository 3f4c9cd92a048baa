// A zone on the train where the player can take one of its guns: standing in it offers that
// gun's button of the run controller.
#pragma once

#include "engine/core/Component.h"

namespace game {

class GunTrigger : public engine::Component {
public:
    // Index of this zone's button in the run controller's GUNBUTTON.
    int g = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::GameObject* Button() const;
};

}  // namespace game
