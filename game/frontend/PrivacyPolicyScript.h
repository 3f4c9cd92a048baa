// An alternative consent dialog: stores its answer under keys of its own and opens the main
// menu; it does not start the ad service.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PrivacyPolicyScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Dialog;

    void Awake() override;
    void Ok();
    void No();
    void PrivacyPolicyLink();
    void NextLevel();
};

}  // namespace game
