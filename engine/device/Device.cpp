/*
 * Keeps one process-wide state that joins the game's requests to handlers plugged in by the
 * platform. Each handler may be empty, and callers test for that before the call, so the game also
 * runs with nothing plugged in.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"

namespace engine::device {
namespace {

struct DeviceState {
    bool quit = false;
    bool keepAwake = false;
    std::function<bool()> rumble;
    std::function<void(bool)> screenAwake;
    std::function<Result<std::string>()> replaySaver;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

void Quit() {
    if (!State().quit) Log("Quit requested");
    State().quit = true;
}
bool quitRequested() {
    return State().quit;
}
void ClearQuitRequest() {
    State().quit = false;
}

void Vibrate() {
    // A handler that returns false, for want of a pad, ends in the same log line as no handler.
    if (State().rumble && State().rumble()) return;
    Log("Vibrate: no rumble device");
}

void SetRumbleHandler(std::function<bool()> rumble) {
    State().rumble = std::move(rumble);
}

void SetKeepScreenAwake(bool awake) {
    State().keepAwake = awake;
    if (State().screenAwake) State().screenAwake(awake);
}
bool keepScreenAwake() {
    return State().keepAwake;
}
void SetScreenAwakeHandler(std::function<void(bool)> handler) {
    State().screenAwake = std::move(handler);
    // A new handler is told the current wish at once, so a request made before it was plugged in
    // still reaches it.
    if (State().screenAwake) State().screenAwake(State().keepAwake);
}

}  // namespace engine::device

namespace engine::device {

Result<std::string> SaveReplay() {
    if (!State().replaySaver) return Error{"this run is not being recorded"};
    return State().replaySaver();
}

void SetReplaySaver(std::function<Result<std::string>()> saver) {
    State().replaySaver = std::move(saver);
}

}  // namespace engine::device
