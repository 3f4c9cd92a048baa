// A timed splash without consent: the splash picture after 0.7 s, the main menu after 5 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/FrontendAudio.h"

namespace game {

class Splash : public engine::Component {
public:
    engine::Ref<engine::GameObject> splashPanel;
#if IRONWAY_FRONTEND_AUDIO
    engine::Ref<engine::AudioSource> audioSource;  // kept for the scene; the splash is silent
#endif

    void Start() override;
    void EnableSplashPanel();
    void LoadScene();
};

}  // namespace game
