#include "game/frontend/HandleAudioVolume.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

engine::Ref<HandleAudioVolume> HandleAudioVolume::instance;

IRONWAY_COMPONENT(HandleAudioVolume) {
    r.field("VolumeType", &HandleAudioVolume::VolumeType);
    r.method("UptoDateVolume", &HandleAudioVolume::UptoDateVolume);
}

// The panel's first-run flag is its own: a volume changed there before any sound was ever
// played is set back to full here once.
void HandleAudioVolume::Awake() {
    instance = this;
    if (PlayerPrefs::GetInt("firstvolume") == 0) {
        PlayerPrefs::SetFloat("GAMEMUSIC", 1.0f);
        PlayerPrefs::SetFloat("GAMESOUND", 1.0f);
    }
    ApplyVolume();
    PlayerPrefs::SetInt("firstvolume", 1);
}

void HandleAudioVolume::ApplyVolume() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) return;
    switch (VolumeType) {
        case 0:
            source->volume = PlayerPrefs::GetFloat("GAMEMUSIC");
            break;
        case 1:
            source->volume = PlayerPrefs::GetFloat("GAMESOUND");
            break;
        default:
            source->volume = kQuietVolume;
            break;
    }
}

void HandleAudioVolume::UptoDateVolume() {
    ApplyVolume();
    if (VolumeType == 0) {
        engine::Log(fmt::format("Music volume {}", PlayerPrefs::GetFloat("GAMEMUSIC")));
    }
}

}  // namespace game
