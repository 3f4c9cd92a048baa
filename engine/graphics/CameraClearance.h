// Keeps a camera out of walls: each frame the camera is put back where its rig placed it,
// then a ball of `radius` is swept from the pivot (the body the camera belongs to) to it; if
// something solid is in between, the camera stops just short of it. The near clip plane
// stays inside the ball, so no wall fills the view. Colliders on `ignoreLayer` (the player's
// own body) never stop it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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
    Vector3 mRest{0.0f};
    bool mPulledIn = false;
};

}  // namespace engine
