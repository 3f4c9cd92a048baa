// What every run does before its world starts: the settings file, then the preference store.
#pragma once

#include "app/runner/Options.h"
#include "engine/core/Result.h"

namespace runner {

// Loads --settings (problems in it are logged, the rest applies) and opens the store of
// --store, the "store.file" setting or the platform's data folder. An unreadable settings
// file or a store held by another running game is an error.
engine::Result<void> StartSession(const Options& options);
// Writes what the store holds and lets it go.
void EndSession();

}  // namespace runner
