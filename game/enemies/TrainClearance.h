// Keeps a walker out of the train's bodies. The navigation mesh is baked without the train, so
// an agent sent across the line walks straight into an engine or a car standing on it; once
// the agent has moved for the frame, this puts the walker back outside the body it entered,
// on the side it came from, so it slides along the train's flank instead of through it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
}

namespace game {

class TrainClearance : public engine::Component {
public:
    // How far the walker's middle keeps from the train's sides, and how tall it is around its
    // middle (a walker clear above or below a body is not in it).
    float radius = 0.5f;
    float height = 1.8f;

    void LateUpdate() override;

private:
    void StepOutOf(const engine::BoxCollider& body);
};

}  // namespace game
