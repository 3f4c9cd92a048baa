// The device services a phone game calls: quitting, vibrating, keeping the screen awake.
// The platform layer (the desktop client) plugs in what its hardware can do.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Result.h"

namespace engine::device {

// Asks the game to end; the runner or client reads the flag after the frame.
void Quit();
bool quitRequested();
void ClearQuitRequest();

// A short rumble of the gamepad where one is present, else a log line.
void Vibrate();
// The client's rumble: true when a pad shook.
void SetRumbleHandler(std::function<bool()> rumble);

void SetKeepScreenAwake(bool awake);
bool keepScreenAwake();
// The client's screen saver switch.
void SetScreenAwakeHandler(std::function<void(bool awake)> handler);

// Writes the replay of the session so far; the file it went to, or why there is none (the
// session is not being recorded). The runner that records plugs in the saver.
Result<std::string> SaveReplay();
void SetReplaySaver(std::function<Result<std::string>()> saver);

}  // namespace engine::device
