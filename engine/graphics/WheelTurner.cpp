// Turns a wheel by how far it has rolled.
#include "engine/graphics/WheelTurner.h"

#include <bit>
#include <cmath>
#include <cstring>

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
    float angle = std::fmod(mAngle + rolled / radius, 2.0f * math::kPi);
    // Standing, the wheel keeps its turn: setting it again would only tell everything under
    // it (and whatever remembers its pose) that it moved.
    Quaternion current = transform().localRotation();
    if (std::bit_cast<uint32_t>(angle) == std::bit_cast<uint32_t>(mAngle) &&
        std::memcmp(&current, &mTurned, sizeof current) == 0) {
        return;
    }
    mAngle = angle;
    mTurned = mRest * math::AngleAxis(mAngle * math::kRad2Deg, math::kRight);
    transform().SetLocalRotation(mTurned);
    mTurned = transform().localRotation();
}

}  // namespace engine
