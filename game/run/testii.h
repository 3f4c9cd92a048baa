// A zone that halts a monster walking into it: its agent stops and it stands idle.
#pragma once

#include "engine/core/Component.h"

namespace game {

class testii : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
