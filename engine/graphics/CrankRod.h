// A coupling rod: rides round on the crank pins of the wheels it couples, staying level, so
// the rods of a steam engine sweep round as its wheels turn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class WheelTurner;

class CrankRod : public Component {
public:
    Ref<WheelTurner> wheel;     // the wheel whose turn the rod follows
    float crankRadius = 0.3f;   // from the axle to the crank pin
    float phaseDegrees = 0.0f;  // where the pin is at rest, from forward (+Z) towards up

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 mRest{0.0f};
};

}  // namespace engine
