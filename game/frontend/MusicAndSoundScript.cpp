#include "game/frontend/MusicAndSoundScript.h"

#include "engine/core/Registry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/HandleAudioVolume.h"

namespace game {

using engine::PlayerPrefs;

IRONWAY_COMPONENT(MusicAndSoundScript) {
    r.field("MusicSlider", &MusicAndSoundScript::MusicSlider);
    r.field("FxSlider", &MusicAndSoundScript::FxSlider);
    r.field("SenSlider", &MusicAndSoundScript::SenSlider);
    r.field("q", &MusicAndSoundScript::q);
    r.field("musicsource", &MusicAndSoundScript::musicsource);
    r.field("BtnAudioSource", &MusicAndSoundScript::BtnAudioSource);
    r.field("audioClip", &MusicAndSoundScript::audioClip);
    r.method("SetMusicVolume", &MusicAndSoundScript::SetMusicVolume);
    r.method("SetSOUNDVolume", &MusicAndSoundScript::SetSOUNDVolume);
    r.method("SetSensVolume", &MusicAndSoundScript::SetSensVolume);
}

void MusicAndSoundScript::Awake() {
    if (PlayerPrefs::GetInt("PlayFirstTime") == 0) {
        PlayerPrefs::SetInt("PlayFirstTime", 1);
        PlayerPrefs::SetFloat("GAMEMUSIC", 1.0f);
        PlayerPrefs::SetFloat("GAMESOUND", 1.0f);
    }
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(PlayerPrefs::GetFloat("GAMEMUSIC"));
    if (FxSlider) FxSlider->SetValueWithoutNotify(PlayerPrefs::GetFloat("GAMESOUND"));
    // The sensitivity in force is the stored one once the player has chosen one, so the
    // slider shows it; before that it keeps its scene value.
    if (SenSlider && PlayerPrefs::HasKey("Sensitivity")) {
        SenSlider->SetValueWithoutNotify(PlayerPrefs::GetFloat("Sensitivity"));
    }
}

void MusicAndSoundScript::SetMusicVolume() {
    if (MusicSlider) PlayerPrefs::SetFloat("GAMEMUSIC", MusicSlider->value());
    if (HandleAudioVolume::instance) HandleAudioVolume::instance->UptoDateVolume();
}

void MusicAndSoundScript::SetSOUNDVolume() {
    if (FxSlider) PlayerPrefs::SetFloat("GAMESOUND", FxSlider->value());
    if (HandleAudioVolume::instance) HandleAudioVolume::instance->UptoDateVolume();
    if (BtnAudioSource) BtnAudioSource->volume = PlayerPrefs::GetFloat("GAMESOUND");
}

void MusicAndSoundScript::SetSensVolume() {
    if (SenSlider) PlayerPrefs::SetFloat("Sensitivity", SenSlider->value());
}

}  // namespace game
