// A fading ribbon behind a moving object.
#include "engine/graphics/TrailRenderer.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

// Keeps a queue of timed positions, oldest first, that LateUpdate() trims at the front and extends
// at the back, while enabling and disabling enter the trail in SceneGraphics and take it out.
IRONWAY_COMPONENT(TrailRenderer) {
    r.field("time", &TrailRenderer::time);
    r.field("width", &TrailRenderer::width);
    r.field("startColor", &TrailRenderer::startColor);
    r.field("endColor", &TrailRenderer::endColor);
    r.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    r.field("emitting", &TrailRenderer::emitting);
    r.method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Clear() {
    mPoints.clear();
}

void TrailRenderer::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->trails.Add(this);
}

void TrailRenderer::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->trails.Remove(this);
}

void TrailRenderer::LateUpdate() {
    double now = Time::timeAsDouble();
    while (!mPoints.empty() && now - mPoints.front().time > time) mPoints.pop_front();
    // Comes after the trimming, so a trail that stops emitting still ages away.
    if (!emitting) return;
    Vector3 here = transform().position();
    // An object at rest adds no points until its last one expires; then the empty queue takes a
    // new one at once.
    if (mPoints.empty() || math::Distance(mPoints.back().position, here) >= minVertexDistance) {
        mPoints.push_back({here, now});
    }
}

}  // namespace engine
