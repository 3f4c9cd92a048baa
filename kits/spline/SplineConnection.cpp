/*
 * Writes itself into each non-null listed point during Awake; a point listed by two connections
 * keeps the later write.
 */
#include "kits/spline/SplineConnection.h"

#include "engine/core/Registry.h"
#include "kits/spline/SplineControlPoint.h"

namespace spline {

IRONWAY_COMPONENT(SplineConnection) { r.field("ControlPoints", &SplineConnection::ControlPoints); }

void SplineConnection::Awake() {
    for (auto& point : ControlPoints) {
        if (point) point->Connection = this;
    }
}

}  // namespace spline
