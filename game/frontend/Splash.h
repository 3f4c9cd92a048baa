// A timed splash without consent: the splash picture after 0.7 s, the main menu after 5 s.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Splash : public engine::Component {
public:
    engine::Ref<engine::GameObject> splashPanel;
    engine::Ref<engine::AudioSource> audioSource;  // kept for the scene; the splash is silent

    void Start() override;
    void EnableSplashPanel();
    void LoadScene();
};

}  // namespace game
