/*
 * Takes the player from launch to the main menu, with a stop for consent when none is stored.
 * Start either shows the privacy panel and waits, or goes straight to Proceed; UserAccept and
 * UserDenied store the answer and then join the same path. Proceed starts the ads, shows the
 * loading panel and schedules NextLevel. FixedUpdate fills the bar once that panel is active, so
 * the bar follows game time and not real loading progress.
 */
#include "game/frontend/SplashScript.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Setting.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/core/MissingReference.h"
#include "game/core/SceneTable.h"
#include "game/frontend/DeviceLinks.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

engine::Ref<SplashScript> SplashScript::Instance;

namespace {
const engine::Setting<std::string> kPrivacyPolicyAddress{
    "frontend.splash.privacyPolicyAddress", "https://ironway.example/privacy-policy.html",
    "the maker's privacy-policy page, opened from the start-up consent dialog"};
// The bar gains this much per second of game time: 0.9 when the six seconds end.
constexpr float kFillPerSecond = 0.15f;
}  // namespace

IRONWAY_COMPONENT(SplashScript) {
    r.field("loadingDelay", &SplashScript::loadingDelay);
    r.field("PrivacyPanel", &SplashScript::PrivacyPanel);
    r.field("LoadingPanel", &SplashScript::LoadingPanel);
    r.field("LoadingFillBar", &SplashScript::LoadingFillBar);
    r.method("UserAccept", &SplashScript::UserAccept);
    r.method("UserDenied", &SplashScript::UserDenied);
    r.method("PrivacyPolicy", &SplashScript::PrivacyPolicy);
    r.method("InitializeQuorvaneSDK", &SplashScript::InitializeQuorvaneSDK);
    r.method("NextLevel", &SplashScript::NextLevel);
}

void SplashScript::Awake() {
    // A later instance leaves the first one in place.
    if (!Instance) Instance = this;
}

void SplashScript::Start() {
    if (PlayerPrefsManager::GetPrivacy() == 0) {
        // The first launch waits here for an answer.
        SetShown(*this, PrivacyPanel, "PrivacyPanel", true);
        // NextLevel is not scheduled on this path, so the screen stays until UserAccept or
        // UserDenied calls Proceed.
        return;
    }
    Proceed();
}

void SplashScript::FixedUpdate() {
    // Until Proceed shows the panel the bar does not move, so time spent on the consent question
    // does not count towards the fill.
    if (!LoadingPanel || !LoadingPanel->activeInHierarchy() || !LoadingFillBar) return;
    LoadingFillBar->SetFillAmount(LoadingFillBar->fillAmount() +
                                  kFillPerSecond * engine::Time::deltaTime());
}

void SplashScript::UserAccept() {
    PlayerPrefsManager::SetHSA(1);
    PlayerPrefsManager::SetPrivacy(1);
    Proceed();
}

void SplashScript::UserDenied() {
    PlayerPrefsManager::SetHSA(0);
    // Set to 1 on refusal too: it marks the question as answered, so the next Start skips the
    // panel. The answer itself is the value stored one line above.
    PlayerPrefsManager::SetPrivacy(1);
    Proceed();
}

void SplashScript::PrivacyPolicy() {
    OpenLink(kPrivacyPolicyAddress.value());
}

void SplashScript::InitializeQuorvaneSDK() {
    // Does the whole of Proceed, loading panel and menu timer included, without storing an answer.
    Proceed();
}

void SplashScript::NextLevel() {
    scenes::Load(scenes::kMainMenu);
}

void SplashScript::Proceed() {
    // The answer is stored before this, so the ad service reads it itself.
    if (QuorvaneSDK::Instance) {
        QuorvaneSDK::Instance->InitializeAds();
    } else {
        // A missing ad service does not stop the start-up: the loading panel and the menu timer
        // below still run.
        ReportMissingService(*this, "ad service", "ads stay off");
    }
    SetShown(*this, LoadingPanel, "LoadingPanel", true);
    Invoke("NextLevel", loadingDelay);
}

}  // namespace game
