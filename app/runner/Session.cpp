/*
 * Seeds the random generator, then applies the settings file before the log limit and the
 * preference store, because both can depend on settings; the end of a run saves and closes that
 * store.
 */
#include "app/runner/Session.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Settings.h"

namespace runner {
namespace {

const engine::Setting<int> kClientLogLines{
    "log.clientLines", 10000,
    "lines of the log the desktop client keeps, the oldest going first (0 keeps every line; "
    "`--log-lines` wins)"};

}  // namespace

engine::Result<void> StartSession(const Options& options) {
    engine::Random::Seed(options.seed);
    if (!options.settings.empty()) {
        auto loaded = engine::Settings::LoadFile(options.settings);
        // Returns with the store still unopened and the log limit untouched.
        if (!loaded) return engine::Error{loaded.error()};
    }
    // A dump promises every line, so the headless runner keeps all unless told otherwise.
    if (options.logLines >= 0) {
        engine::SetLogLineLimit(static_cast<size_t>(options.logLines));
    } else if (!options.headless && options.scenario.empty()) {
        // A negative setting becomes 0, keeping every line; cast directly, -1 would turn into a
        // huge size_t.
        engine::SetLogLineLimit(static_cast<size_t>(std::max(0, kClientLogLines.value())));
    }
    return engine::PlayerPrefs::OpenConfigured(options.store);
}

void EndSession() {
    // Saving needs the store still open, so it precedes Close.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
}

}  // namespace runner
