// What a controller reports when it passes a control point or reaches the end of its spline;
// handlers may re-target it to another track with Follow.
#pragma once

namespace spline {

class Spline;
class SplineControlPoint;
class SplineController;

// Which way a controller heads after following to another control point.
enum class Heading { Auto, Forward, Backward };

struct SplineMoveEvent {
    SplineController* sender = nullptr;
    Spline* spline = nullptr;
    // The control point passed (for an end: the last point reached); may be null.
    SplineControlPoint* controlPoint = nullptr;
    float relativePosition = 0.0f;
    // +1 moving in the spline's forward direction, -1 backwards.
    int direction = 1;

    // Re-targets the event to `target`: afterwards spline, relative position and control
    // point describe the new place. Auto heading leaves a spline's first point forwards,
    // arrives at its last point backwards, and keeps the direction in between.
    // False (nothing changed) when the target is missing or not on a built spline.
    bool Follow(SplineControlPoint* target, Heading heading = Heading::Auto);
};

}  // namespace spline
