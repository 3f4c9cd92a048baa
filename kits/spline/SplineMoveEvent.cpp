/*
 * Moves an event onto the spline that holds another control point, writing its fields only after
 * every lookup has succeeded, so a refused target leaves the event as it was.
 */
#include "kits/spline/SplineMoveEvent.h"

#include "kits/spline/Spline.h"
#include "kits/spline/SplineControlPoint.h"

namespace spline {

bool SplineMoveEvent::Follow(SplineControlPoint* target, Heading heading) {
    if (!target) return false;
    Spline* targetSpline = target->spline();
    if (!targetSpline || !targetSpline->isInitialized()) return false;
    int index = targetSpline->IndexOf(target);
    if (index < 0) return false;
    switch (heading) {
        case Heading::Forward: direction = 1; break;
        case Heading::Backward: direction = -1; break;
        case Heading::Auto:
            // A closed spline has no ends, so Auto keeps the incoming direction at each of its
            // points.
            if (!targetSpline->Closed) {
                if (index == 0) direction = 1;
                else if (index == targetSpline->controlPointCount() - 1) direction = -1;
            }
            break;
    }
    spline = targetSpline;
    controlPoint = target;
    relativePosition = targetSpline->RelativePositionOf(index);
    return true;
}

}  // namespace spline
