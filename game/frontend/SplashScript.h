// The start-up screen: asks once per installation for consent to personalised ads, starts
// the ad service with the answer, fills the loading bar and opens the main menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class SplashScript : public engine::Component {
public:
    // The first start-up screen made; nothing else reads it.
    static engine::Ref<SplashScript> Instance;

    float loadingDelay = 6.0f;  // seconds from the ad-service start to the main menu
    engine::Ref<engine::GameObject> PrivacyPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Image> LoadingFillBar;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void UserAccept();
    void UserDenied();
    void PrivacyPolicy();
    void InitializeQuorvaneSDK();
    void NextLevel();

private:
    // Starts the ad service, shows the loading screen and schedules the main menu.
    void Proceed();
};

}  // namespace game
