// The bot at the controls of the train: full throttle on open line, a braking curve to every
// red signal, a stop at each station and the final stop inside the parking place. It moves
// the throttle slider and presses BRAKE, as a player at the driving panel would.
#pragma once

#include "app/bot/TrackAhead.h"

namespace engine {
class GameObject;
}

namespace bot {

class BotHands;

class TrainDriver {
public:
    // The driving panel's controls in the gameplay scene.
    static constexpr const char* kThrottle = "Canvas/GameplayPanel/ControllerButtons/Throttle";
    static constexpr const char* kBrake = "Canvas/GameplayPanel/ControllerButtons/BrakeButton";
    // Shown while the train is set to run backwards; pressed, it sets it forwards again.
    static constexpr const char* kBackward =
        "Canvas/GameplayPanel/ControllerButtons/BackwardButton";

    TrainDriver(TrackAhead track, engine::GameObject& engineBody)
        : mTrack(std::move(track)), mEngineBody(engineBody) {}

    // One frame at the controls; `speed` is the speedometer's reading (units a second).
    void Drive(BotHands& hands, float speed, float deltaTime, bool setBackwards = false);

    // The speed the line allows here, given the stops ahead.
    float AllowedSpeed(float speed, float deltaTime);
    // Back at the controls after a stop: the throttle is wherever it was left.
    void Resume() { mThrottle = -1.0f; }
    bool parked() const { return mParked; }
    // The stop the train is held at or heading for ("" on open line).
    const std::string& holdingFor() const { return mHoldingFor; }
    const TrackAhead& track() const { return mTrack; }

private:
    TrackAhead mTrack;
    engine::GameObject& mEngineBody;
    float mThrottle = -1.0f;
    float mDwell = 0.0f;
    bool mParked = false;
    std::string mHoldingFor;
};

}  // namespace bot
