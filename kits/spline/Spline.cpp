/*
 * Builds one curve from the child control points and answers lookups between points and their
 * indices. Refresh filters the children once and fills the point list and the curve from that same
 * result, so index i means the same point in both. Start calls it only when no earlier Refresh has
 * done the work.
 */
#include "kits/spline/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "kits/spline/SplineControlPoint.h"

namespace spline {

IRONWAY_COMPONENT(Spline) {
    r.field("Closed", &Spline::Closed);
    r.method("Refresh", &Spline::Refresh);
}

void Spline::Start() {
    if (!mInitialized) Refresh();
}

void Spline::Refresh() {
    mControlPoints.clear();
    std::vector<engine::Vector3> points;
    bool repeated = false;
    for (engine::Transform* child : transform().children()) {
        auto* point = child->gameObject().GetComponent<SplineControlPoint>();
        if (!point) continue;
        engine::Vector3 at = child->position();
        // A point on top of its predecessor would make a segment of length zero.
        if (!points.empty() && glm::length(at - points.back()) <= 1e-5f) {
            repeated = true;
            continue;
        }
        mControlPoints.emplace_back(point);
        points.push_back(at);
    }
    // With the points A, B, C, A on a closed spline, the last A is dropped, because closing the
    // curve already leads from C back to A.
    if (Closed && points.size() > 2 && glm::length(points.front() - points.back()) <= 1e-5f) {
        mControlPoints.pop_back();
        points.pop_back();
        repeated = true;
    }
    std::string path = engine::World::PathOf(gameObject());
    if (repeated) {
        engine::LogError("Spline \"" + path + "\": a control point at its predecessor's place is ignored");
    }
    mCurve = SplineCurve(std::move(points), Closed);
    // Shared by all splines and raised before use, so 0 stays free to mean a curve that was never
    // built.
    static uint64_t builds = 0;
    mCurveVersion = ++builds;
    if (mCurve.empty()) engine::LogError("Spline \"" + path + "\" needs at least two control points");
    // Set even when the curve came out empty, so callers that need a usable curve must test the
    // curve as well.
    mInitialized = true;
}

SplineControlPoint* Spline::ControlPoint(int index) const {
    if (index < 0 || index >= controlPointCount()) return nullptr;
    return mControlPoints[index].get();
}

int Spline::IndexOf(const SplineControlPoint* point) const {
    for (int i = 0; i < controlPointCount(); ++i) {
        if (mControlPoints[i].get() == point) return i;
    }
    return -1;
}

}  // namespace spline
