// Keeps a camera out of walls.
#include "engine/graphics/CameraClearance.h"

#include <algorithm>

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
    mRest = transform().localPosition();
    if (Camera* camera = GetComponent<Camera>()) {
        camera->nearClipPlane = std::min(camera->nearClipPlane, std::max(radius * 0.5f, 0.02f));
    }
}

void CameraClearance::LateUpdate() {
    Transform& t = transform();
    t.SetLocalPosition(mRest);
    mPulledIn = false;
    const Transform* from = pivot ? pivot.get() : t.parent();
    if (!from) return;
    Vector3 start = from->position(), wanted = t.position();
    Vector3 along = wanted - start;
    float length = math::Magnitude(along);
    if (length < 1e-4f) return;
    int mask = kDefaultRaycastLayers;
    int ignored = Layers::NameToLayer(ignoreLayer);
    if (ignored >= 0) mask &= ~(1 << ignored);
    RaycastHit hit;
    if (Physics::SphereCast(start, radius, along / length, hit, length, mask,
                            QueryTriggerInteraction::Ignore)) {
        t.SetPosition(start + along / length * std::max(hit.distance - 0.02f, 0.0f));
        mPulledIn = true;
    }
}

}  // namespace engine
