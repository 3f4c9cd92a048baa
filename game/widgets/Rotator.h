// A rotating object: turns its object at a steady rate (pickups, menu props, fans).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Rotator : public engine::Component {
public:
    void Update() override;
    // Turns the other way.
    void Reverse();

    engine::Vector3 degreesPerSecond{0.0f, 90.0f, 0.0f};
    bool worldSpace = false;
};

}  // namespace game
