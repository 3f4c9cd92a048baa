/*
 * Orbits its own object around targetToLook. Drags add to two angular velocities; each LateUpdate
 * adds these to the stored angles, builds a rotation from them, places the object `distance` back
 * from the target along it, and then damps the velocities so the spin runs out. Start takes the
 * angles from the transform, so the orbit begins at the orientation the object was placed with.
 */
#include "game/frontend/DragMouseOrbit.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kits/touch/Input.h"

namespace game {

IRONWAY_COMPONENT(DragMouseOrbit) {
    r.field("targetToLook", &DragMouseOrbit::targetToLook);
    r.field("distance", &DragMouseOrbit::distance);
    r.field("xSpeed", &DragMouseOrbit::xSpeed);
    r.field("ySpeed", &DragMouseOrbit::ySpeed);
    r.field("yMinLimit", &DragMouseOrbit::yMinLimit);
    r.field("yMaxLimit", &DragMouseOrbit::yMaxLimit);
    r.field("distanceMin", &DragMouseOrbit::distanceMin);
    r.field("distanceMax", &DragMouseOrbit::distanceMax);
    r.field("smoothTime", &DragMouseOrbit::smoothTime);
    r.field("rotationYAxis", &DragMouseOrbit::rotationYAxis);
    r.field("rotationXAxis", &DragMouseOrbit::rotationXAxis);
    r.field("velocityX", &DragMouseOrbit::velocityX);
    r.field("velocityY", &DragMouseOrbit::velocityY);
}

void DragMouseOrbit::Start() {
    engine::Vector3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
    engine::Time::SetTimeScale(1.0f);
}

void DragMouseOrbit::SetTarget(engine::Transform* t) {
    targetToLook = t;
}

// Wraps by one turn at most, then limits: 370 becomes 10, but 350 stays 350 and is cut to max.
float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void DragMouseOrbit::LateUpdate() {
    if (!targetToLook) return;
    // Only a drag spins the weapon: a mouse passing over the panel on its way to a button
    // must not. A finger on a phone is a drag by nature.
    if (touch::Input::GetMouseButton(0)) {
        velocityX += xSpeed * touch::Input::GetAxis("Mouse X") * distance * 0.02f;
        velocityY += ySpeed * touch::Input::GetAxis("Mouse Y") * 0.02f;
    }

    // Velocities count in degrees per frame: at velocityX 2, a yaw of 30 becomes 32.
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    engine::Quaternion rotation = engine::math::Euler(rotationXAxis, rotationYAxis, 0.0f);

    distance = std::clamp(distance - touch::Input::GetAxis("Mouse ScrollWheel") * 5.0f, distanceMin,
                          distanceMax);
    const engine::Vector3 target = targetToLook->position();
    const engine::Vector3 toCamera = transform().position() - target;
    const float reach = glm::length(toCamera);
    engine::RaycastHit hit;
    // Something between the weapon and the camera pulls the camera in front of it.
    if (reach > 0.0f && engine::Physics::Raycast(target, toCamera / reach, hit, reach)) {
        distance -= hit.distance;
    }
    transform().SetPositionAndRotation(target + rotation * engine::Vector3(0.0f, 0.0f, -distance),
                                       rotation);

    // Limited to 1 so a long frame stops the spin instead of reversing it: a factor of 1.5 would
    // turn 10 into -5.
    const float damping = std::clamp(engine::Time::deltaTime() * smoothTime, 0.0f, 1.0f);
    velocityX -= velocityX * damping;
    velocityY -= velocityY * damping;
}

}  // namespace game
