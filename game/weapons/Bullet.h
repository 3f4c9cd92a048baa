// A tracer: a purely visual streak that flies along the camera's view, tilted a little at
// random when it appears. It hurts nothing; the object it sits on removes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Bullet : public engine::Component {
public:
    // The object named "fps cam", found when the tracer is made.
    engine::Ref<engine::Transform> cam;
    // Units per second.
    float speed = 0.0f;
    // Largest random tilt about each axis, in degrees.
    float spread = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
