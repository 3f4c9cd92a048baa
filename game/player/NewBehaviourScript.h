// Counts primary-pointer taps once per physics step and writes taps, double taps and holds
// to the log.
#pragma once

#include "engine/core/Component.h"

namespace game {

class NewBehaviourScript : public engine::Component {
public:
    int tapTimes = 0;
    float resetTimer = 0.0f;
    bool IsHoldingKey = false;

    void FixedUpdate() override;

private:
    engine::Routine resetTapTimes();

    long mLastCountedFrame = -1;
};

}  // namespace game
