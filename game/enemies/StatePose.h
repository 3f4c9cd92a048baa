// Poses one part of a model made of primitives by the state its animator is in: a resting
// turn and offset per state, with a swing and a bob at a rate (legs that walk and run, arms
// that throw), eased from pose to pose so a collapse takes its time. Short states (a flinch)
// can be held for a moment after the animator has moved on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

struct StatePoseKey {
    std::string state;
    // Local Euler degrees and local offset from the part's resting place.
    engine::Vector3 rotation{0.0f};
    engine::Vector3 offset{0.0f};
    // Added times sin(2π (rate t + phase)).
    engine::Vector3 swing{0.0f};
    engine::Vector3 bob{0.0f};
    // Cycles per second.
    float rate = 0.0f;
    // Seconds this pose stays after the animator leaves its state.
    float hold = 0.0f;
};

class StatePose : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<StatePoseKey> poses;
    // Where in its cycle this part starts (0..1): legs of one side step against the other.
    float phase = 0.0f;
    // How fast the part reaches a new pose (per second).
    float sharpness = 10.0f;

    void Start() override;
    void LateUpdate() override;

private:
    const StatePoseKey* KeyFor(const std::string& state) const;

    engine::Vector3 mRestPosition{0.0f};
    engine::Quaternion mRestRotation{1, 0, 0, 0};
    const StatePoseKey* mHeld = nullptr;
    float mHeldLeft = 0.0f;
    float mClock = 0.0f;
};

}  // namespace game
