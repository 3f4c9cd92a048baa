/*
 * Sets the volume of the audio source on its own object from the stored preferences, choosing the
 * value by VolumeType. Awake does this once after the first-run reset, and UptoDateVolume repeats
 * it when the stored values have changed.
 */
#include "game/frontend/HandleAudioVolume.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

engine::Ref<HandleAudioVolume> HandleAudioVolume::instance;

IRONWAY_COMPONENT(HandleAudioVolume) {
    r.field("VolumeType", &HandleAudioVolume::VolumeType);
    r.method("UptoDateVolume", &HandleAudioVolume::UptoDateVolume);
}

// The panel's first-run flag is its own: a volume changed there before any sound was ever
// played is set back to full here once.
void HandleAudioVolume::Awake() {
    instance = this;
    // The reset comes before ApplyVolume so that the source already starts at 1.0; the flag set at
    // the end keeps later instances from overwriting the stored volumes.
    if (PlayerPrefsManager::GetFirstVolume() == 0) {
        PlayerPrefsManager::SetGameMusic(1.0f);
        PlayerPrefsManager::SetGameSound(1.0f);
    }
    ApplyVolume();
    PlayerPrefsManager::SetFirstVolume(1);
}

// Without an audio source on the object this does nothing. Types other than 0 and 1 ignore the
// stored volumes.
void HandleAudioVolume::ApplyVolume() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) return;
    switch (VolumeType) {
        case 0:
            source->volume = PlayerPrefsManager::GetGameMusic();
            break;
        case 1:
            source->volume = PlayerPrefsManager::GetGameSound();
            break;
        default:
            source->volume = kQuietVolume;
            break;
    }
}

void HandleAudioVolume::UptoDateVolume() {
    ApplyVolume();
    if (VolumeType == 0) {
        engine::Log(fmt::format("Music volume {}", PlayerPrefsManager::GetGameMusic()));
    }
}

}  // namespace game
