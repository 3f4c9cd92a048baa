// Shakes its object (the camera) for a while: each frame of the shake puts it at a random
// x and y around its own origin, then back where it was.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CamShake : public engine::Component {
public:
    // A routine to run on this component: `StartCoroutine(shake->Shake(0.1f, 0.05f))`.
    engine::Routine Shake(float duration, float magnitude);
};

}  // namespace game
