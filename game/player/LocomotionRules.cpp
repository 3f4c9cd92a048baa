/*
 * Stateless arithmetic that turns velocities, inputs and contact flags into directions, force
 * factors, camera roll and read-out text. Results come back by value, except in the two top-speed
 * ticks, which change the timer and speed the caller passes by reference. Those two share the
 * period and step constants below.
 */
#include "game/player/LocomotionRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game::locomotion {

namespace {
constexpr float kTimerPeriod = 2.0f;
constexpr float kTopSpeedStep = 0.1f;
constexpr float kSlowDownRate = 0.6f;
}  // namespace

Vector2 VelocityRelativeToLook(float lookYawDegrees, const Vector3& velocity) {
    // Yaw runs from +z towards +x, and the wrap below keeps the difference within half a turn. A
    // look yaw of 350 and a motion yaw of 10 give -340, which becomes 20: motion slightly right of
    // the look.
    float moveAngle = std::atan2(velocity.x, velocity.z) * engine::math::kRad2Deg;
    float u = std::fmod(moveAngle - lookYawDegrees, 360.0f);
    if (u < 0.0f) u += 360.0f;
    if (u >= 360.0f) u -= 360.0f;
    if (u > 180.0f) u -= 360.0f;
    float v = 90.0f - u;
    float speed = glm::length(velocity);
    return {speed * std::cos(v * engine::math::kDeg2Rad),
            speed * std::cos(u * engine::math::kDeg2Rad)};
}

bool IsFloor(const Vector3& normal, float maxSlopeAngle) {
    // With a hair of slack: a slope built at exactly the limit reports contact normals a few
    // ten-thousandths of a degree either side of it, and at the limit is not floor.
    constexpr double kAtTheLimit = 0.01;
    double length = std::sqrt(double(normal.x) * normal.x + double(normal.y) * normal.y +
                              double(normal.z) * normal.z);
    // A zero-length normal keeps the angle at 0 and so passes as floor for any limit above the
    // slack.
    double angle = 0.0;
    if (length >= 1e-15) {
        // Rounding can push the ratio just past 1, where acos would return NaN.
        double cosine = std::clamp(double(normal.y) / length, -1.0, 1.0);
        angle = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    }
    return angle < double(maxSlopeAngle) - kAtTheLimit;
}

Vector3 DirectionOf(const Vector3& velocity) {
    float length = glm::length(velocity);
    return length > 0.00001f ? velocity / length : Vector3(0.0f);
}

Vector3 CapHorizontalSpeed(const Vector3& velocity, float maxSpeed) {
    if (std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z) <= maxSpeed) return velocity;
    // Vertical motion takes its share of the cap: (6, 8, 0) with a cap of 5 has length 10 and
    // becomes (3, 8, 0).
    Vector3 n = DirectionOf(velocity);
    return {n.x * maxSpeed, velocity.y, n.z * maxSpeed};
}

bool ShouldBrake(float input, float relativeSpeed, float threshold) {
    return (std::fabs(relativeSpeed) > threshold && std::fabs(input) < 0.05f) ||
           (input > 0.0f && relativeSpeed < -threshold) ||
           (input < 0.0f && relativeSpeed > threshold);
}

float GateInput(float input, float relativeSpeed, float maxSpeed) {
    if ((input > 0.0f && relativeSpeed > maxSpeed) || (input < 0.0f && relativeSpeed < -maxSpeed)) {
        return 0.0f;
    }
    return input;
}

WalkMultipliers WalkForceMultipliers(bool grounded, bool crouching) {
    WalkMultipliers m{1.0f, 1.0f};
    // Being airborne is tested first, so crouching changes nothing in the air. A grounded crouch
    // loses its forward push but keeps the sideways one.
    if (!grounded) {
        m.overall = 0.5f;
        m.forward = 0.5f;
    } else if (crouching) {
        m.forward = 0.0f;
    }
    return m;
}

void TickTopSpeedUp(float& timer, float& baseSpeed, float dt) {
    timer += dt;
    if (timer > kTimerPeriod) {
        timer = 0.0f;
        baseSpeed += kTopSpeedStep;
    }
}

void TickTopSpeedDown(float& timer, float& baseSpeed, float dt) {
    // Running the timer at 0.6 of real time makes a step down take about 3.3 seconds, against 2
    // for a step up.
    timer += dt * kSlowDownRate;
    if (timer > kTimerPeriod) {
        timer = 0.0f;
        baseSpeed -= kTopSpeedStep;
    }
}

float GroundJumpVerticalSpeed(float verticalSpeed) {
    return verticalSpeed < 0.5f ? 0.0f : verticalSpeed / 2.0f;
}

Vector3 WallJumpForce(const WallJumpInput& in) {
    Vector3 force(0.0f);
    // On a right wall with no keys held and a jumpForce of 100, the sum is 150 up, 75 along the
    // normal, 100 against in.up and 100 forward. Holding A there replaces the first two with 320
    // to the left.
    if ((in.isWallLeft && !in.holdingD) || (in.isWallRight && !in.holdingA)) {
        force += engine::math::kUp * in.jumpForce * 1.5f;
        force += in.normalVector * in.jumpForce * 0.75f;
    }
    if (in.isWallRight || (in.isWallLeft && in.holdingA) || in.holdingD) {
        force += -in.up * in.jumpForce;
    }
    if (in.isWallRight && in.holdingA) force += in.right * in.jumpForce * -3.2f;
    if (in.isWallLeft && in.holdingD) force += in.right * in.jumpForce * 3.2f;
    force += in.forward * in.jumpForce;
    return force;
}

float NextCameraRoll(float tilt, float maxTilt, float dt, bool isWallRunning, bool isWallRight,
                     bool isWallLeft) {
    float s = dt * maxTilt * 2.0f;
    // The limit is tested before the step, so the roll can pass maxTilt by up to one step.
    if (std::fabs(tilt) < maxTilt && isWallRunning && isWallRight) tilt += s;
    if (std::fabs(tilt) < maxTilt && isWallRunning && isWallLeft) tilt -= s;
    bool noWall = !isWallRight && !isWallLeft;
    if (tilt > 0.0f && noWall) tilt -= s;
    if (tilt < 0.0f && noWall) tilt += s;
    return tilt;
}

float NextEnergy(float energy, float energyRegen, float dt, bool isWallRunning, bool rocketActive) {
    // Each drain tests the energy before subtracting, so it can end just below zero: 0.2 with a dt
    // of 0.02 becomes -0.1, and the rocket line then takes nothing.
    if (isWallRunning && energy > 0.0f) energy -= 15.0f * dt;
    if (rocketActive && energy > 0.0f) energy -= 30.0f * dt;
    if (!isWallRunning && !rocketActive && energy < 100.0f) energy += energyRegen * dt;
    return energy;
}

int RoundToNearestEven(float value) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

std::string FormatFloat(float value) {
    // Seven significant digits: 15.1 + 0.1 reads "15.2", not its binary tail.
    return fmt::format("{:.7g}", value);
}

}  // namespace game::locomotion
