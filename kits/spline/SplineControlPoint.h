// A control point of a track spline (a child object of the spline): its junction flag, the
// connection that joins it to points of other splines, and where a controller continues
// when it runs off the spline at this point.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spline {

class Spline;
class SplineConnection;

class SplineControlPoint : public engine::Component {
public:
    // Editor: trains take the connection's branch here.
    bool Junction = false;
    // Editor, or set by the connection that lists this point.
    engine::Ref<SplineConnection> Connection;
    // Editor, on a spline's first or last point: where a controller continues past the end.
    engine::Ref<SplineControlPoint> FollowUp;

    // The spline this point belongs to (its parent), or null.
    Spline* spline() const;
    // Distance and relative position on its spline (0 before the spline is built).
    float distance() const;
    float relativePosition() const;
    // The connection's other points, in the connection's order; empty without a connection.
    std::vector<SplineControlPoint*> OtherConnectedPoints() const;
};

}  // namespace spline
