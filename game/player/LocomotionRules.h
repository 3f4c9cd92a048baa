// The movement maths of the on-foot controllers, free of physics and input, so each rule
// can be checked on its own and shared by both controller profiles.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace game::locomotion {

using engine::Vector2;
using engine::Vector3;

// Velocity split along the look's right (x) and forward (y), from the look's world yaw.
Vector2 VelocityRelativeToLook(float lookYawDegrees, const Vector3& velocity);

// A contact normal is floor when it leans strictly less than `maxSlopeAngle` from up
// (within a hundredth of a degree of the limit counts as at the limit).
bool IsFloor(const Vector3& normal, float maxSlopeAngle);

// Horizontal speed cap: above `maxSpeed` the horizontal part is rescaled by the full 3-D
// direction, the vertical part is kept.
Vector3 CapHorizontalSpeed(const Vector3& velocity, float maxSpeed);

// The velocity's direction, or zero when it is too small to have one.
Vector3 DirectionOf(const Vector3& velocity);

// Counter-movement brakes an axis with no input on it, or with input against its motion.
bool ShouldBrake(float input, float relativeSpeed, float threshold);

// Input pushing further along an axis already above the top speed is dropped.
float GateInput(float input, float relativeSpeed, float maxSpeed);

// Multipliers of the walking force: overall (m) and forward only (mV).
struct WalkMultipliers {
    float overall;
    float forward;
};
WalkMultipliers WalkForceMultipliers(bool grounded, bool crouching);

// One tick of the adaptive top speed; each timer keeps its partial sum between ticks.
void TickTopSpeedUp(float& timer, float& baseSpeed, float dt);
void TickTopSpeedDown(float& timer, float& baseSpeed, float dt);

// Vertical speed right before a ground jump's push: a fall is stopped, a rise is halved.
float GroundJumpVerticalSpeed(float verticalSpeed);

// The pushes of a wall jump, for the coming physics step.
struct WallJumpInput {
    bool isWallLeft = false;
    bool isWallRight = false;
    bool holdingA = false;
    bool holdingD = false;
    float jumpForce = 0.0f;
    Vector3 normalVector{0, 1, 0};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
};
Vector3 WallJumpForce(const WallJumpInput& in);

// The camera roll after one look step, rules applied in order, each seeing the last's result.
float NextCameraRoll(float tilt, float maxTilt, float dt, bool isWallRunning, bool isWallRight,
                     bool isWallLeft);

// Energy after one frame: drained by a wall-run and the rocket, regained while neither runs.
float NextEnergy(float energy, float energyRegen, float dt, bool isWallRunning, bool rocketActive);

// Read-outs: whole numbers with halves to the even neighbour, floats in their short form.
int RoundToNearestEven(float value);
std::string FormatFloat(float value);

}  // namespace game::locomotion
