// Moves its object along a spline at a signed speed (negative runs backwards), placing it on
// the spline's point and turning it along the tangent; reports passed control points and the
// end of the spline, where handlers may send it on to another spline.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/spline/SplineEvent.h"

namespace spline {

class Spline;

class SplineController : public engine::Component {
public:
    // Editor: the spline to run on.
    engine::Ref<spline::Spline> Spline;
    // Editor: world units per second along the spline; negative runs backwards.
    float Speed = 0.0f;
    // Editor: distance from the spline's start where playing begins.
    float InitialPosition = 0.0f;
    // Editor: start playing once the scene and the spline are ready.
    bool PlayAutomatically = true;
    // Editor: turn the object along the spline's tangent.
    bool OrientToTangent = true;

    // Raised for every control point passed, in the order they are passed.
    SplineEvent OnControlPointReached;
    // Raised when the controller arrives at an end of an open spline.
    SplineEvent OnEndReached;

    void Start() override;
    void Update() override;

    spline::Spline* spline() const { return Spline.get(); }
    // From now on the controller runs on `target`; its distance is kept within the new spline.
    void SetSpline(spline::Spline* target);
    float speed() const { return Speed; }
    void SetSpeed(float speed) { Speed = speed; }

    // Distance from the spline's start, in world units.
    float absolutePosition() const { return mPosition; }
    void SetAbsolutePosition(float distance);
    // 0 at the spline's start, 1 at its end.
    float relativePosition() const;
    void SetRelativePosition(float relative);
    float initialPosition() const { return InitialPosition; }
    void SetInitialPosition(float distance) { InitialPosition = distance; }

    bool isPlaying() const { return mPlaying; }
    // Starts moving from the initial position (as soon as the spline is ready).
    void Play();
    // Stops moving, keeping the place; Play starts again from the initial position.
    void Stop();
    // Moves by a signed distance along the spline at once, without events; speed is kept.
    void Warp(float distance);

    // The standard end-reached handler: continue on the follow-up of the control point that
    // was reached, heading chosen automatically; without a follow-up the controller stays.
    static void UseFollowUp(SplineMoveEvent& event);

private:
    void BeginPlay();
    bool SplineReady() const;
    // Moves by `delta`, raising events; handlers that move the controller redirect the rest.
    void Advance(float delta);
    void ApplyPose();
    float Clamped(float distance) const;

    float mPosition = 0.0f;
    bool mPlaying = false;
    bool mPlayRequested = false;
    // Counts moves made from outside; a handler that moved the controller is seen by it.
    uint32_t mMoves = 0;
    int mCurveHint = -1;  // where on its spline's arc-length table the controller was last
    int mPassHint = -1;   // the first control point ahead found by the last move
    // What the object was last placed from. While all of it stands (a train held at a signal,
    // a paused game), placing it again would give the same pose, bit for bit.
    struct Placed {
        uint64_t curve = 0;  // no curve is version 0
        float position = 0.0f;
        bool oriented = false;
        uint64_t pose = 0;
    };
    Placed mPlaced;
};

}  // namespace spline
