// Turns a wheel by how far it has rolled.
#include "engine/graphics/WheelTurner.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace engine {

IRONWAY_COMPONENT(WheelTurner) {
    r.field("radius", &WheelTurner::radius);
}

void WheelTurner::Start() {
    mLastPosition = transform().position();
    mRest = transform().localRotation();
}

void WheelTurner::LateUpdate() {
    Vector3 now = transform().position();
    Transform* body = transform().parent();
    Vector3 forward = body ? body->forward() : transform().forward();
    float rolled = glm::dot(now - mLastPosition, forward);
    mLastPosition = now;
    // A jump of more than a few metres is a reset or a teleport, not rolling.
    if (std::abs(rolled) > 5.0f || radius <= 0.0f) return;
    mAngle = std::fmod(mAngle + rolled / radius, 2.0f * math::kPi);
    transform().SetLocalRotation(mRest * math::AngleAxis(mAngle * math::kRad2Deg, math::kRight));
}

}  // namespace engine
