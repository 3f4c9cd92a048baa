// Vectors, rotations and the small scalar helpers the game's components use.
// Axes: +X right, +Y up, +Z forward; Euler angles in degrees, applied Z, then X, then Y.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kRight{1, 0, 0};
inline const Quaternion kIdentity{1, 0, 0, 0};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = glm::length(d);
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float n2 = glm::dot(normal, normal);
    return n2 < 1e-12f ? v : v - normal * (glm::dot(v, normal) / n2);
}
// Unsigned angle between two vectors, in degrees.
inline float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (d < 1e-15f) return 0.0f;
    return std::acos(Clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

// Rotation from Euler angles in degrees: Z first, then X, then Y.
inline Quaternion Euler(const Vector3& degrees) {
    Vector3 r = degrees * kDeg2Rad;
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees (each in 0..360) of a rotation; the inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
inline float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(a, b));
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}
// Wraps an angle in degrees into -180..180.
inline float WrapAngle(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace math
}  // namespace engine
