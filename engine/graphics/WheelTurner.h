// Turns a wheel (its object, about its local X axis) by how far the wheel's parent has
// rolled along its own forward axis since the last frame, so wheels turn with the speed and
// stop with the train. Purely visual: nothing reads the angle but the drawing and the rods.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class WheelTurner : public Component {
public:
    float radius = 0.5f;  // metres at the tread

    void Start() override;
    void LateUpdate() override;
    // The wheel's turn so far, in radians; positive rolling forwards.
    float angle() const { return mAngle; }

private:
    Vector3 mLastPosition{0.0f};
    float mAngle = 0.0f;
    Quaternion mRest = math::kIdentity;
    Quaternion mTurned{0.0f, 0.0f, 0.0f, 0.0f};  // the local rotation it last set; none yet
};

}  // namespace engine
