// The headless runner: a world with no window or audio device, driven by a scenario.
#pragma once

#include "app/runner/Options.h"

namespace runner {

// Runs the scenario; 0 only when it ran to its end.
int RunHeadless(const Options& options);

// What a headless run plays in place of a scenario (the play-testing bot), and its exit status.
using HeadlessPlay = int (*)(const Options& options);
// Runs `play` in the session a scenario would have had: the same store, settings and seed.
int RunHeadless(const Options& options, HeadlessPlay play);

}  // namespace runner
