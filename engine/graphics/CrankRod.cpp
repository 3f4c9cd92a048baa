// A coupling rod that rides round on its crank pins.
#include "engine/graphics/CrankRod.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/WheelTurner.h"

namespace engine {

IRONWAY_COMPONENT(CrankRod) {
    r.field("wheel", &CrankRod::wheel);
    r.field("crankRadius", &CrankRod::crankRadius);
    r.field("phaseDegrees", &CrankRod::phaseDegrees);
}

void CrankRod::Start() {
    mRest = transform().localPosition();
}

void CrankRod::LateUpdate() {
    // The wheel turns about X: a pin at (0, 0, r) goes to (0, -r sin a, r cos a).
    float a = (wheel ? wheel->angle() : 0.0f) - phaseDegrees * math::kDeg2Rad;
    transform().SetLocalPosition(
        mRest + Vector3(0.0f, -crankRadius * std::sin(a), crankRadius * std::cos(a)));
}

}  // namespace engine
