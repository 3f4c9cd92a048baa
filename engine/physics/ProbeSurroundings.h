// Whether a short probe from a point could answer differently than it did when last made: the
// colliders on its layers that touch a ball around the point, each with its pose, shape, layer
// and trigger flag, compared with what they were then.
//
// The physics world takes up what game code changed about a collider only at its next step,
// so a probe made before that step may have seen the old state: an answer counts as settled
// once a step has run between the last change seen and the probe, and holds without a step
// since it was made.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class World;

class ProbeSurroundings {
public:
    // Looks around `centre` for colliders on `layers` (triggers when `triggers`); true when
    // nothing there changed since the last look and the last `Probed` answer is settled.
    bool Unchanged(World& world, const Vector3& centre, float radius, int layers, bool triggers);
    // The caller probed afresh after the last `Unchanged`.
    void Probed(World& world);

private:
    struct Seen {
        const Collider* collider;
        uint32_t id;
        uint64_t poseVersion;
        ColliderShape shape;
        int layer;
        bool trigger;
        bool operator==(const Seen&) const = default;
    };
    // More colliders than this around a probe and the look tells nothing: it probes again.
    static constexpr size_t kMostSeen = 16;

    bool LookAround(const Vector3& centre, float radius, int layers, bool triggers);

    std::vector<Seen> mSeen;
    std::vector<Seen> mLooking;
    Vector3 mCentre{0.0f};
    float mRadius = -1.0f;
    int mLayers = 0;
    bool mTriggers = false;
    bool mSeenOnce = false;
    double mChangedAtStep = 0.0;  // fixed time of the look that last saw a change
    double mProbedAtStep = -1.0;  // fixed time of the last probe
    bool mSettled = false;        // the last probe ran after a step that followed that change
};

}  // namespace engine
