/*
 * Answers where a point lies by asking the Spline on its parent object, and which points share its
 * connection. Nothing is cached, so each query searches the parent's list again and follows its
 * latest Refresh.
 */
#include "kits/spline/SplineControlPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineConnection.h"

namespace spline {

IRONWAY_COMPONENT(SplineControlPoint) {
    r.field("Junction", &SplineControlPoint::Junction);
    r.field("Connection", &SplineControlPoint::Connection);
    r.field("FollowUp", &SplineControlPoint::FollowUp);
}

Spline* SplineControlPoint::spline() const {
    engine::Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<Spline>() : nullptr;
}

float SplineControlPoint::distance() const {
    Spline* s = spline();
    if (!s || !s->isInitialized()) return 0.0f;
    // A child that Refresh left out for sitting on its predecessor has no index and reports 0,
    // just like the first point.
    int index = s->IndexOf(this);
    return index < 0 ? 0.0f : s->DistanceOf(index);
}

float SplineControlPoint::relativePosition() const {
    Spline* s = spline();
    return s ? s->ToRelative(distance()) : 0.0f;
}

std::vector<SplineControlPoint*> SplineControlPoint::OtherConnectedPoints() const {
    std::vector<SplineControlPoint*> others;
    SplineConnection* connection = Connection.get();
    if (!connection) return others;
    for (const auto& point : connection->ControlPoints) {
        if (point && point.get() != this) others.push_back(point.get());
    }
    return others;
}

}  // namespace spline
