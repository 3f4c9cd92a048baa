// The headless runner: a world with no window or audio device, driven by a scenario.
#pragma once

#include "app/runner/Options.h"

namespace runner {

// Runs the scenario; 0 only when it ran to its end.
int RunHeadless(const Options& options);

}  // namespace runner
