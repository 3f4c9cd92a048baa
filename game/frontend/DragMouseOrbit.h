// On the weapon preview camera: dragging spins the camera around the shown weapon (the spin
// runs on and dies away), the scroll wheel zooms, and the pitch stays within its limits.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class DragMouseOrbit : public engine::Component {
public:
    engine::Ref<engine::Transform> targetToLook;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;
    float smoothTime = 2.0f;
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void SetTarget(engine::Transform* t);

    // Brings an angle into -360..360 and then into the limits.
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
