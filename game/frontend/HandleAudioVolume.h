// On an object with an audio source: the source plays at the stored music volume (type 0),
// the stored effects volume (type 1) or a fixed quiet level (any other type). The most
// recently created one also follows the settings panel's sliders.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class HandleAudioVolume : public engine::Component {
public:
    static constexpr float kQuietVolume = 0.226f;

    int VolumeType = 0;
    static engine::Ref<HandleAudioVolume> instance;

    void Awake() override;
    void UptoDateVolume();

private:
    void ApplyVolume();
};

}  // namespace game
