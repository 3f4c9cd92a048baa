// Keeps a camera out of walls.
#include "engine/graphics/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"

namespace engine {

IRONWAY_COMPONENT(CameraClearance) {
    r.field("pivot", &CameraClearance::pivot);
    r.field("radius", &CameraClearance::radius);
    r.field("ignoreLayer", &CameraClearance::ignoreLayer);
}

void CameraClearance::Start() {
    // LateUpdate puts the camera back here each frame, so a local position set by other code after
    // Start does not last.
    mRest = transform().localPosition();
    if (Camera* camera = GetComponent<Camera>()) {
        // Only ever lowers the near plane: radius 0.2 brings 0.3 down to 0.1, and a tiny radius
        // stops at 0.02.
        camera->nearClipPlane = std::min(camera->nearClipPlane, std::max(radius * 0.5f, 0.02f));
    }
}

void CameraClearance::LateUpdate() {
    Transform& t = transform();
    // Must come before the wanted position is read, or last frame's shortened place would count as
    // the goal and the camera would never move back out.
    t.SetLocalPosition(mRest);
    mPulledIn = false;
    const Transform* from = pivot ? pivot.get() : t.parent();
    if (!from) return;
    Vector3 start = from->position(), wanted = t.position();
    Vector3 along = wanted - start;
    float length = math::Magnitude(along);
    // The direction is found by dividing by this length.
    if (length < 1e-4f) return;
    int mask = kDefaultRaycastLayers;
    int ignored = Layers::NameToLayer(ignoreLayer);
    // A negative layer means the name is unknown; then nothing is masked out, and the shift by a
    // negative number is avoided.
    if (ignored >= 0) mask &= ~(1 << ignored);
    float distance = 0.0f;
    if (Sweep(start, along, length, mask, distance)) {
        // Stops 0.02 short of the contact: a hit at 1.5 places the camera 1.48 from the pivot. A
        // hit nearer than 0.02 leaves it on the pivot, not behind it.
        t.SetPosition(start + along / length * std::max(distance - 0.02f, 0.0f));
        mPulledIn = true;
    }
}

bool CameraClearance::Sweep(const Vector3& start, const Vector3& along, float length, int mask,
                            float& distance) {
    // A ball around the line's middle holds everything the swept ball can touch.
    float around = (length * 0.5f + std::abs(radius)) * 1.01f + 0.01f;
    bool sameLine = mSwept && start == mSweptStart && along == mSweptAlong &&
                    radius == mSweptRadius && mask == mSweptMask;
    // Looked at every frame, so that a change is seen in the frame it shows.
    bool quiet = mSurroundings.Unchanged(world(), start + along * 0.5f, around, mask, false);
    if (!(sameLine && quiet)) {
        RaycastHit hit;
        mSweptHit = Physics::SphereCast(start, radius, along / length, hit, length, mask,
                                        QueryTriggerInteraction::Ignore);
        // Has meaning only with mSweptHit; LateUpdate reads the distance only when Sweep returns
        // true.
        mSweptDistance = hit.distance;
        mSwept = true;
        mSweptStart = start;
        mSweptAlong = along;
        mSweptRadius = radius;
        mSweptMask = mask;
        mSurroundings.Probed(world());
    }
    distance = mSweptDistance;
    return mSweptHit;
}

}  // namespace engine
