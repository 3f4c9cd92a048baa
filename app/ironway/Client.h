// The desktop client: a window on the game, driven by real time, with the renderer, the
// screen widgets and the player's keyboard, mouse, gamepad and touch.
#pragma once

#include <functional>

#include "app/runner/Options.h"
#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace client {

// Opens the window, loads the first scene (or runs --scenario first) and plays until the
// window closes; with --screenshot, renders --frames frames at the fixed frame time, writes
// the PNG and exits. Returns the process exit status.
int RunClient(const runner::Options& options);

// The same, with the world prepared by `prepare` instead of a scene or scenario (tests,
// benchmarks and the render demo).
using PrepareWorld = std::function<engine::Result<void>(engine::World&)>;
int RunClient(const runner::Options& options, const PrepareWorld& prepare);

}  // namespace client
