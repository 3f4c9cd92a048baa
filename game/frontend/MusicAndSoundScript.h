// The main menu's settings panel: music, effects and look-sensitivity sliders. The volumes
// start at full on the first run; a change is stored and sent to the audio at once.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class MusicAndSoundScript : public engine::Component {
public:
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> FxSlider;
    engine::Ref<engine::Slider> SenSlider;
    int q = 0;
    engine::Ref<engine::AudioSource> musicsource;
    engine::Ref<engine::AudioSource> BtnAudioSource;  // the button clicks follow the effects
    engine::AudioClipPtr audioClip;

    void Awake() override;

    void SetMusicVolume();
    void SetSOUNDVolume();
    void SetSensVolume();
};

}  // namespace game
