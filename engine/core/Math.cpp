/*
 * Splits a rotation into Euler angles, builds one from a forward and an up direction, and turns
 * one towards another by a limited angle.
 */
#include "engine/core/Math.h"

namespace engine::math {

Vector3 EulerAngles(const Quaternion& q) {
    // Matches Euler(): q = Ry * Rx * Rz.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can carry the sine just past 1, where asin would return NaN.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: put the whole turn about the vertical into Y.
        ax = std::asin(sinX);
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    } else {
        ax = std::asin(sinX);
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float rad) {
        float d = rad * kRad2Deg;
        if (d < 0.0f) d += 360.0f;
        // A tiny negative such as -0.000001 rounds to exactly 360 after the addition above; this
        // turns it into 0.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) < 1e-12f) return kIdentity;
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Looking straight along `up`: any right vector will do.
        r = glm::cross(kForward, f);
        // Reached when f lies along Z itself, so X is certain to be perpendicular to it.
        if (SqrMagnitude(r) < 1e-12f) r = kRight;
    }
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    // For rotations 90 degrees apart and a limit of 30, t is 1/3; the cap at 1 prevents
    // overshooting.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::math
