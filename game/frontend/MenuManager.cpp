/*
 * Runs a main menu whose handlers each pass one press on to a helper: a scene load, a web page,
 * the exit dialog, quitting or an ad call. Start fills the coin label, asks for a banner and keeps
 * the screen awake. The ad service is looked up again for each ad call and may be absent, in which
 * case the request is dropped and the rest of the menu works on. The async handle is what stops a
 * second press from loading the scene twice.
 */
#include "game/frontend/MenuManager.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/settings/Setting.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/core/SceneTable.h"
#include "game/frontend/AdService.h"
#include "game/frontend/DeviceLinks.h"
#include "game/frontend/LoadSceneRoutine.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"
#include "kits/adsdk/AdSdk.h"

namespace game {

namespace {
// The three pages are separate settings, so each button can be pointed elsewhere without touching
// the others.
const engine::Setting<std::string> kAppPage{
    "frontend.menu.appStorePage", "https://apps.apple.com/app/ironway/id0000000000",
    "the game's page in the Apple App Store, opened by the main menu's rate-us button"};
const engine::Setting<std::string> kDeveloperPage{
    "frontend.menu.developerPage", "https://apps.apple.com/developer/ironway/id0000000000",
    "the maker's developer page in the Apple App Store (main menu, more fun)"};
const engine::Setting<std::string> kPrivacyPage{"frontend.menu.privacyPolicyPage",
                                                "https://ironway.example/privacy-policy.html",
                                                "the maker's privacy-policy page (main menu)"};
}  // namespace

// Start is an engine override and async a run-time handle, so neither is listed; the other public
// members are, and a new handler needs its own entry to be known by name.
IRONWAY_COMPONENT(MenuManager) {
    r.field("TotalCoinsText", &MenuManager::TotalCoinsText);
    r.field("ExitDialog", &MenuManager::ExitDialog);
    r.field("Loading", &MenuManager::Loading);
    r.method("PlayButtonClick", &MenuManager::PlayButtonClick);
    r.method("RateUs", &MenuManager::RateUs);
    r.method("MoreFun", &MenuManager::MoreFun);
    r.method("Privacy", &MenuManager::Privacy);
    r.method("Exit", &MenuManager::Exit);
    r.method("ExitNo", &MenuManager::ExitNo);
    r.method("ExitYes", &MenuManager::ExitYes);
    r.method("DeBugger", &MenuManager::DeBugger);
    r.method("ShowMRec", &MenuManager::ShowMRec);
    r.method("HideMRec", &MenuManager::HideMRec);
    r.method("ShowInterstetial", &MenuManager::ShowInterstetial);
    r.method("ShowRewarded", &MenuManager::ShowRewarded);
}

// A missing ad service skips only the banner; the label and the screen setting do not depend on
// it.
void MenuManager::Start() {
    SetLabel(*this, TotalCoinsText, "TotalCoinsText", CoinBalanceText());
    if (QuorvaneSDK* ads = AdServiceFor(*this)) ads->ShowBannerAd();
    KeepScreenAwake();
}

// No progress display is passed, so only the overlay shows while the scene loads. After a failed
// load the overlay is hidden and another press may try again.
void MenuManager::PlayButtonClick() {
    StartSceneLoad(*this, async, Loading, "Loading", {-1, std::string(scenes::kLevelSelection)});
}

// The connection check comes first, so an offline press neither stores the flag nor opens the
// page.
void MenuManager::RateUs() {
    if (!InternetReachable()) return;
    PlayerPrefsManager::SetRateUS(1);
    OpenLink(kAppPage.value());
}

void MenuManager::MoreFun() {
    OpenLink(kDeveloperPage.value());
}
void MenuManager::Privacy() {
    OpenLink(kPrivacyPage.value());
}
void MenuManager::Exit() {
    SetShown(*this, ExitDialog, "ExitDialog", true);
}
void MenuManager::ExitNo() {
    SetShown(*this, ExitDialog, "ExitDialog", false);
}
void MenuManager::ExitYes() {
    QuitGame();
}

// This asks the world for the ad SDK system directly instead of going through AdServiceFor;
// without that system the press does nothing.
void MenuManager::DeBugger() {
    if (adsdk::AdSdk* sdk = world().system<adsdk::AdSdk>()) sdk->ShowMediationDebugger();
}

void MenuManager::ShowMRec() {
    if (QuorvaneSDK* ads = AdServiceFor(*this)) ads->ShowMRecAd();
}
void MenuManager::HideMRec() {
    if (QuorvaneSDK* ads = AdServiceFor(*this)) ads->HideMRecAd();
}
void MenuManager::ShowInterstetial() {
    if (QuorvaneSDK* ads = AdServiceFor(*this)) ads->ShowInterstitial();
}
// The menu listens to no reward: watching here grants nothing by the menu's own code.
void MenuManager::ShowRewarded() {
    if (QuorvaneSDK* ads = AdServiceFor(*this)) ads->ShowRewardedAd();
}

}  // namespace game
