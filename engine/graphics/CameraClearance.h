// Keeps a camera out of walls: each frame the camera is put back where its rig placed it,
// then a ball of `radius` is swept from the pivot (the body the camera belongs to) to it; if
// something solid is in between, the camera stops just short of it. The near clip plane
// stays inside the ball, so no wall fills the view. Colliders on `ignoreLayer` (the player's
// own body) never stop it. While the line, the ball and the colliders around the line stay as
// they were, the last sweep's answer stands (a camera at rest costs one look around).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ProbeSurroundings.h"

namespace engine {

class Transform;

class CameraClearance : public Component {
public:
    Ref<Transform> pivot;  // where the line of sight starts; the parent when unset
    float radius = 0.2f;
    std::string ignoreLayer = "Player";

    void Start() override;
    void LateUpdate() override;
    // True when the last frame moved the camera towards its pivot.
    bool pulledIn() const { return mPulledIn; }

private:
    // Whether something solid is on the line, and how far along it is.
    bool Sweep(const Vector3& start, const Vector3& along, float length, int mask, float& distance);

    Vector3 mRest{0.0f};
    bool mPulledIn = false;
    ProbeSurroundings mSurroundings;
    bool mSwept = false;
    Vector3 mSweptStart{0.0f};
    Vector3 mSweptAlong{0.0f};
    float mSweptRadius = 0.0f;
    int mSweptMask = 0;
    bool mSweptHit = false;
    float mSweptDistance = 0.0f;
};

}  // namespace engine
