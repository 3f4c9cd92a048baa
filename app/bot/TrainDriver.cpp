#include "app/bot/TrainDriver.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BotHands.h"

namespace bot {

namespace {

// Full throttle's speed, and the slowing the train gets from a closed throttle (a little less,
// so the curve never asks for more than the train can give).
constexpr float kTopSpeed = 8.02f;
constexpr float kBraking = 0.85f;
// Where the engine's body stops: short of a crossing, so the nose stays clear of the other
// line, and on the middle of a station or the parking place.
constexpr float kSignalStandOff = 17.0f;
constexpr float kParkingStandOff = 0.0f;
constexpr float kStationStandOff = 0.0f;
// A stop counts as reached within this distance, and is left behind past it.
constexpr float kReached = 3.0f;
constexpr float kPassed = -12.0f;
constexpr float kStationDwell = 2.0f;
// The last stretch to a mark is crept at this speed, and the throttle closes this short of it.
constexpr float kCreep = 0.6f;
constexpr float kMarkReached = 0.5f;
// Below this the train counts as standing, as the parking place's check does.
constexpr float kStanding = 0.3f;
// Throttle steps: the slider is moved only when the wanted setting changes by one.
constexpr float kBrakeAbove = 1.5f;
constexpr float kThrottleStep = 1.0f / 64.0f;

float StandOff(TrackStop::Kind kind) {
    switch (kind) {
        case TrackStop::Kind::Signal:
            return kSignalStandOff;
        case TrackStop::Kind::Parking:
            return kParkingStandOff;
        case TrackStop::Kind::Station:
            return kStationStandOff;
    }
    return 0.0f;
}

float CurveSpeed(float distance) {
    return std::sqrt(2.0f * kBraking * std::max(0.0f, distance));
}

}  // namespace

float TrainDriver::AllowedSpeed(float speed, float deltaTime) {
    mHoldingFor.clear();
    for (TrackStop& stop : mTrack.stops()) {
        if (stop.done) continue;
        const float d = TrackAhead::DistanceAhead(mEngineBody, stop.position) - StandOff(stop.kind);
        if (d < kPassed) {
            stop.done = true;
            continue;
        }
        const bool standingAtMark = std::fabs(d) < kReached && std::fabs(speed) < kStanding;
        switch (stop.kind) {
            case TrackStop::Kind::Signal:
                // A green lamp lets the train through; a red one is a stop line, unless the
                // train is already over it and had better clear out.
                if (!TrackAhead::IsRed(stop) || d < -kReached) continue;
                break;
            case TrackStop::Kind::Station:
                if (standingAtMark) mDwell += deltaTime;
                if (mDwell >= kStationDwell || d < -kReached) {
                    stop.done = true;
                    mDwell = 0.0f;
                    continue;
                }
                break;
            case TrackStop::Kind::Parking:
                if (standingAtMark) mParked = true;
                break;
        }
        // Stops further down the line only matter once this one is cleared.
        mHoldingFor = stop.name;
        if (d < kMarkReached) return 0.0f;
        // Creep the last metres rather than stall short of the mark.
        return std::min(kTopSpeed, std::max(kCreep, CurveSpeed(d)));
    }
    return kTopSpeed;
}

void TrainDriver::Drive(BotHands& hands, float speed, float deltaTime, bool setBackwards) {
    // The course runs forwards: a train set backwards (the driving keys' R) is set right first,
    // which also closes the throttle.
    if (setBackwards) {
        if (hands.Click(kBackward)) mThrottle = 0.0f;
        return;
    }
    const float allowed = AllowedSpeed(speed, deltaTime);
    // Well over the curve: the brake, which also closes the throttle.
    if (speed > allowed + kBrakeAbove) {
        if (hands.Click(kBrake)) mThrottle = 0.0f;
        return;
    }
    float throttle = std::clamp(allowed / kTopSpeed, 0.0f, 1.0f);
    throttle = std::round(throttle / kThrottleStep) * kThrottleStep;
    if (throttle != mThrottle) {
        if (hands.Slide(kThrottle, throttle)) mThrottle = throttle;
    }
}

}  // namespace bot
