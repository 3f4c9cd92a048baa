/*
 * Carries an object along its spline by keeping one distance, mPosition, and placing the transform
 * from it. Update first waits until a requested Play finds a usable curve, then hands Speed times
 * the frame time to Advance, which raises the events, and ends with ApplyPose. Handlers may call
 * the setters in the middle of Advance; those raise mMoves, which tells Advance to carry the
 * leftover distance on from the new place. UseFollowUp is such a handler for the ends of a spline.
 */
#include "kits/spline/SplineController.h"

#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineControlPoint.h"

namespace spline {

IRONWAY_COMPONENT(SplineController) {
    r.field("Spline", &SplineController::Spline);
    r.field("Speed", &SplineController::Speed);
    r.field("InitialPosition", &SplineController::InitialPosition);
    r.field("PlayAutomatically", &SplineController::PlayAutomatically);
    r.field("OrientToTangent", &SplineController::OrientToTangent);
    r.property<float>(
        "Position", [](const SplineController& c) { return c.absolutePosition(); },
        [](SplineController& c, const float& v) { c.SetAbsolutePosition(v); });
    r.method("Play", &SplineController::Play);
    r.method("Stop", &SplineController::Stop);
    r.method("Warp", &SplineController::Warp);
}

namespace {

// A guard against handlers that bounce a controller between splines forever.
constexpr int kMaximumRedirects = 8;

}  // namespace

bool SplineController::SplineReady() const {
    return Spline && Spline->isInitialized() && !Spline->curve().empty();
}

float SplineController::Clamped(float distance) const {
    // Without a usable curve there is no length to fit the distance to, so it is kept as given.
    return SplineReady() ? Spline->curve().Normalize(distance) : distance;
}

void SplineController::Start() {
    if (PlayAutomatically) Play();
}

void SplineController::Play() {
    // The request stays pending when the spline is not built yet, so it does not matter whether
    // the spline or the controller starts first.
    mPlayRequested = true;
    if (SplineReady()) BeginPlay();
}

void SplineController::BeginPlay() {
    mPlayRequested = false;
    mPlaying = true;
    mPosition = Clamped(InitialPosition);
    ApplyPose();
}

void SplineController::Stop() {
    mPlaying = false;
    mPlayRequested = false;
}

void SplineController::Update() {
    if (!mPlaying) {
        // The frame that begins playing here only places the object; movement starts with the next
        // Update.
        if (mPlayRequested && SplineReady()) BeginPlay();
        return;
    }
    if (Speed != 0.0f) Advance(Speed * engine::Time::deltaTime());
    ApplyPose();
}

void SplineController::SetSpline(spline::Spline* target) {
    // Setting the current spline again does not count as a move, so a handler that does only this
    // redirects nothing.
    if (Spline.get() == target) return;
    Spline = target;
    mPosition = Clamped(mPosition);
    ++mMoves;
    if (mPlaying) ApplyPose();
}

void SplineController::SetAbsolutePosition(float distance) {
    mPosition = Clamped(distance);
    ++mMoves;
    if (mPlaying) ApplyPose();
}

float SplineController::relativePosition() const {
    return SplineReady() ? Spline->ToRelative(mPosition) : 0.0f;
}

void SplineController::SetRelativePosition(float relative) {
    if (!SplineReady()) return;
    SetAbsolutePosition(Spline->ToDistance(relative));
}

void SplineController::Warp(float distance) { SetAbsolutePosition(mPosition + distance); }

void SplineController::Advance(float delta) {
    // Each pass runs to the target, an end, a wrap or a redirect. Wraps use up passes too, and
    // distance left after the ninth pass is dropped.
    for (int redirect = 0; redirect <= kMaximumRedirects && delta != 0.0f; ++redirect) {
        if (!SplineReady()) return;
        spline::Spline& track = *Spline;
        const float length = track.length();
        const int direction = delta > 0.0f ? 1 : -1;
        const float from = mPosition;
        float to = from + delta;
        float beyond = 0.0f;  // distance left over past an end or a wrap
        bool reachesEnd = false;
        bool wraps = false;
        // On a closed spline of length 100, going from 95 by 10 gives beyond 5 and to 100; the
        // next pass then starts at 0 with delta 5.
        if (direction > 0 && to >= length) {
            beyond = to - length;
            to = length;
            if (track.Closed) wraps = true;
            else reachesEnd = from < length;
        } else if (direction < 0 && to <= 0.0f) {
            beyond = -to;
            to = 0.0f;
            if (track.Closed) wraps = true;
            else reachesEnd = from > 0.0f;
        }
        // This also keeps OnEndReached from being raised again in each frame that the controller
        // waits at an end.
        if (!track.Closed && from == to) return;  // standing at an end: nothing to pass

        // Control points passed between `from` (excluded) and `to` (included), in travel order.
        const int count = track.controlPointCount();
        bool redirected = false;
        auto pass = [&](int i, float at) {
            // The controller stands at the point while its handlers run, so they read the point's
            // distance and not the start of the move.
            mPosition = track.curve().Normalize(at);
            uint32_t moves = mMoves;
            SplineMoveEvent event{this, &track, track.ControlPoint(i), track.RelativePositionOf(i),
                                  direction};
            OnControlPointReached.Invoke(event);
            // A handler that changes only Speed is no redirect: the current stretch is finished in
            // the old direction.
            if (mMoves != moves) {
                redirected = true;
                // With to at 20 and the point at 14, 6 units remain. They follow the sign Speed
                // has after the handler, so a reversed controller spends them backwards.
                float rest = std::fabs(to - at) + beyond;
                delta = Speed == 0.0f ? 0.0f : (Speed > 0.0f ? rest : -rest);
            }
        };
        // Control point distances grow with the index: search for the first one ahead. Most
        // moves end where the last one found it; that answer is checked first, which gives the
        // search's own answer wherever the distances do grow.
        const bool ascending = track.curve().ControlDistancesAscend(count);
        // The range test rejects the initial -1 and an index left from a spline with more points,
        // so the hint need not be reset when the spline changes.
        auto firstAhead = [&](int i) {
            return i >= 0 && i <= count && (i == 0 || !(track.DistanceOf(i - 1) > from)) &&
                   (i == count || track.DistanceOf(i) > from);
        };
        auto firstNotBehind = [&](int i) {
            return i >= 0 && i <= count && (i == 0 || track.DistanceOf(i - 1) < from) &&
                   (i == count || !(track.DistanceOf(i) < from));
        };
        // With points at 0, 10, 20 and 30 and from at 20, the forward search gives 3 and the
        // backward one gives 2, whose loop starts at 1. Either way the point at 20, where the last
        // move ended, is not reported twice.
        int lo = 0, hi = count;
        if (direction > 0) {
            if (ascending && firstAhead(mPassHint)) {
                lo = mPassHint;
            } else {
                while (lo < hi) {
                    int mid = (lo + hi) / 2;
                    if (track.DistanceOf(mid) > from) hi = mid;
                    else lo = mid + 1;
                }
            }
            mPassHint = lo;
            for (int i = lo; i < count && !redirected; ++i) {
                float at = track.DistanceOf(i);
                if (at > to) break;
                pass(i, at);
            }
            // On a closed spline the first point is met again at the end of the lap.
            if (!redirected && track.Closed && wraps) pass(0, length);
        } else {
            if (ascending && firstNotBehind(mPassHint)) {
                lo = mPassHint;
            } else {
                while (lo < hi) {
                    int mid = (lo + hi) / 2;
                    if (track.DistanceOf(mid) < from) lo = mid + 1;
                    else hi = mid;
                }
            }
            mPassHint = lo;
            for (int i = lo - 1; i >= 0 && !redirected; --i) {
                float at = track.DistanceOf(i);
                if (at < to) break;
                pass(i, at);
            }
        }
        // The position set by the handler must stand, so the assignment below is skipped and the
        // next pass starts from there.
        if (redirected) continue;
        mPosition = track.curve().Normalize(to);
        if (wraps) {
            // The next pass measures from the other side of the seam: forward from 0, backward
            // down from the full length. Since it excludes its starting distance, the first point
            // is not reported again after a forward wrap.
            mPosition = direction > 0 ? 0.0f : length;
            delta = direction * beyond;
            // Landing exactly on the seam leaves delta at zero and so no further pass; Normalize
            // then decides which side the position takes.
            if (beyond == 0.0f) mPosition = track.curve().Normalize(to);
            continue;
        }
        if (!reachesEnd) return;
        // Reached only when no control point handler moved the controller, since a redirect there
        // has already continued the loop.
        uint32_t moves = mMoves;
        int endIndex = direction > 0 ? count - 1 : 0;
        SplineMoveEvent event{this, &track, track.ControlPoint(endIndex),
                              direction > 0 ? 1.0f : 0.0f, direction};
        OnEndReached.Invoke(event);
        if (mMoves == moves) return;  // nowhere to go: the controller waits at the end
        // On an open spline of length 100, going from 98 by 5 leaves 3 units to run on the new
        // spline, or -3 if the handler made Speed negative.
        delta = Speed == 0.0f ? 0.0f : (Speed > 0.0f ? beyond : -beyond);
    }
}

void SplineController::ApplyPose() {
    if (!SplineReady()) return;
    engine::Transform& t = transform();
    const Placed now{Spline->curveVersion(), mPosition, OrientToTangent, t.poseVersion()};
    // Comparing the bits is stricter than comparing the values: 0.0 and -0.0 count as different,
    // and the object is placed again.
    if (now.curve == mPlaced.curve &&
        std::bit_cast<uint32_t>(now.position) == std::bit_cast<uint32_t>(mPlaced.position) &&
        now.oriented == mPlaced.oriented && now.pose == mPlaced.pose) {
        return;
    }
    SplineSample pose = Spline->curve().SampleAt(mPosition, mCurveHint);
    if (OrientToTangent) t.SetPositionAndRotation(pose.position, engine::math::LookRotation(pose.tangent));
    else t.SetPosition(pose.position);
    // With the world pose worked out, any later move of the object or above it shows in its
    // pose version.
    t.position();
    mPlaced = {now.curve, now.position, now.oriented, t.poseVersion()};
}

void SplineController::UseFollowUp(SplineMoveEvent& event) {
    SplineController* controller = event.sender;
    SplineControlPoint* reached = event.controlPoint;
    if (!controller || !reached || !reached->FollowUp) return;
    // Follow works on a copy, so the caller's event stays untouched when it fails.
    SplineMoveEvent next = event;
    if (!next.Follow(reached->FollowUp.get(), Heading::Auto)) return;
    // The spline must be switched first, because the relative position is turned into a distance
    // with the length of the current spline.
    controller->SetSpline(next.spline);
    controller->SetRelativePosition(next.relativePosition);
    // Arriving at the follow-up's far end means running its spline the other way.
    if (next.direction * controller->Speed < 0.0f) controller->Speed = -controller->Speed;
    event = next;
}

}  // namespace spline
