// How a force added to a body is applied.
#pragma once

namespace engine {

enum class ForceMode {
    Force,           // continuous, over the coming step, scaled by mass
    Acceleration,    // continuous, over the coming step, ignoring mass
    Impulse,         // at once, scaled by mass
    VelocityChange,  // at once, ignoring mass
};

// Fast small bodies (projectiles) can be swept between steps so they do not pass through walls.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes a body may not move along or turn about (bit values as common engines use them).
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

}  // namespace engine
