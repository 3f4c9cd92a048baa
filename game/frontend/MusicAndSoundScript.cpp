/*
 * Ties three sliders to the stored preferences: Awake fills the sliders from the store, and each
 * setter writes its slider's value back. The two volume setters then tell the HandleAudioVolume
 * instance, if there is one, to update. Each slider is optional, and a missing one leaves its
 * stored value alone.
 */
#include "game/frontend/MusicAndSoundScript.h"

#include "engine/core/Registry.h"
#include "game/frontend/HandleAudioVolume.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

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
    // The flag limits this to one run, so a player who later turns a volume down to 0 keeps it. It
    // must come before the sliders are filled below, or they would miss the starting values.
    if (PlayerPrefsManager::GetPlayFirstTime() == 0) {
        PlayerPrefsManager::SetPlayFirstTime(1);
        PlayerPrefsManager::SetGameMusic(1.0f);
        PlayerPrefsManager::SetGameSound(1.0f);
    }
    // Filling the slider without notifying keeps this from counting as a change by the player.
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(PlayerPrefsManager::GetGameMusic());
    if (FxSlider) FxSlider->SetValueWithoutNotify(PlayerPrefsManager::GetGameSound());
    // The sensitivity in force is the stored one once the player has chosen one, so the
    // slider shows it; before that it keeps its scene value.
    if (SenSlider && PlayerPrefsManager::HasSensitivity()) {
        SenSlider->SetValueWithoutNotify(PlayerPrefsManager::GetSensitivity());
    }
}

// UptoDateVolume is passed no value, so the new volume is stored before the call.
void MusicAndSoundScript::SetMusicVolume() {
    if (MusicSlider) PlayerPrefsManager::SetGameMusic(MusicSlider->value());
    if (HandleAudioVolume::instance) HandleAudioVolume::instance->UptoDateVolume();
}

void MusicAndSoundScript::SetSOUNDVolume() {
    if (FxSlider) PlayerPrefsManager::SetGameSound(FxSlider->value());
    if (HandleAudioVolume::instance) HandleAudioVolume::instance->UptoDateVolume();
    if (BtnAudioSource) BtnAudioSource->volume = PlayerPrefsManager::GetGameSound();
}

// The value is only stored here; PlayerOptions::ApplyToWorld puts the look sensitivity on the
// player when it next runs.
void MusicAndSoundScript::SetSensVolume() {
    if (SenSlider) PlayerPrefsManager::SetSensitivity(SenSlider->value());
}

}  // namespace game
