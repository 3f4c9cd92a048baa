#include "app/runner/Session.h"

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Settings.h"

namespace runner {

engine::Result<void> StartSession(const Options& options) {
    engine::Random::Seed(options.seed);
    if (!options.settings.empty()) {
        auto loaded = engine::Settings::LoadFile(options.settings);
        if (!loaded) return engine::Error{loaded.error()};
    }
    return engine::PlayerPrefs::OpenConfigured(options.store);
}

void EndSession() {
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
}

}  // namespace runner
