/*
 * Runs a screen whose buttons pass straight on to the ad service and which listens for the reward
 * event while it is enabled. Each button looks the service up when pressed instead of keeping a
 * pointer, so a missing service is met there. A reward does not come back from ShowRewardedAd: it
 * arrives later through OnRewardedAdReward, which calls RewardedAdReward.
 */
#include "game/ads/AdsCallingSample.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_COMPONENT(AdsCallingSample) {
    r.field("RewardText", &AdsCallingSample::RewardText);
    // The strings stand apart from the C++ names: renaming a method leaves its registered name as
    // it was.
    r.method("RewardedAdReward", &AdsCallingSample::RewardedAdReward);
    r.method("ShowBanner", &AdsCallingSample::ShowBanner);
    r.method("HideBanner", &AdsCallingSample::HideBanner);
    r.method("ShowInterstitial", &AdsCallingSample::ShowInterstitial);
    r.method("ShowMRec", &AdsCallingSample::ShowMRec);
    r.method("HideMRec", &AdsCallingSample::HideMRec);
    r.method("ShowRewardedAd", &AdsCallingSample::ShowRewardedAd);
    r.method("ShowRewardedInterstitialAd", &AdsCallingSample::ShowRewardedInterstitialAd);
}

namespace {

// The service, or null with one line for this screen: the screen then does nothing.
QuorvaneSDK* Service(const engine::Component& screen) {
    QuorvaneSDK* service = QuorvaneSDK::Instance.get();
    if (!service) ReportMissingService(screen, "ad service", "this screen does nothing");
    return service;
}

}  // namespace

void AdsCallingSample::OnEnable() {
    // Brings back normal speed whatever scale was left behind. If an ad covers the game, the
    // service's next Update stops time again and keeps this 1 for afterwards.
    engine::Time::SetTimeScale(1.0f);
    if (QuorvaneSDK* service = Service(*this)) {
        service->OnRewardedAdReward.AddListener(this, &AdsCallingSample::RewardedAdReward);
    }
}

void AdsCallingSample::OnDisable() {
    // Asks Instance directly, not through Service, so closing the screen without a service reports
    // nothing.
    if (QuorvaneSDK* service = QuorvaneSDK::Instance.get()) {
        service->OnRewardedAdReward.RemoveListener(this, &AdsCallingSample::RewardedAdReward);
    }
}

void AdsCallingSample::RewardedAdReward() {
    if (engine::Text* text = RewardText.get()) text->text = "Rewarded ad reward callback";
    engine::Log("Rewarded ad reward callback");
}

void AdsCallingSample::ShowBanner() {
    if (QuorvaneSDK* service = Service(*this)) service->ShowBannerAd();
}

void AdsCallingSample::HideBanner() {
    if (QuorvaneSDK* service = Service(*this)) service->HideBannerAd();
}

void AdsCallingSample::ShowInterstitial() {
    if (QuorvaneSDK* service = Service(*this)) service->ShowInterstitial();
}

void AdsCallingSample::ShowMRec() {
    if (QuorvaneSDK* service = Service(*this)) service->ShowMRecAd();
}

void AdsCallingSample::HideMRec() {
    if (QuorvaneSDK* service = Service(*this)) service->HideMRecAd();
}

void AdsCallingSample::ShowRewardedAd() {
    // Clears the text of an earlier reward, so that text appearing afterwards belongs to a new
    // one. This happens even when there is no service.
    if (engine::Text* text = RewardText.get()) text->text = "";
    if (QuorvaneSDK* service = Service(*this)) service->ShowRewardedAd();
}

void AdsCallingSample::ShowRewardedInterstitialAd() {
    if (QuorvaneSDK* service = Service(*this)) service->ShowRewardedInterstitialAd();
}

}  // namespace game
