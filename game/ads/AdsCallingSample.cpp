#include "game/ads/AdsCallingSample.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/ads/QuorvaneSDK.h"

namespace game {

IRONWAY_COMPONENT(AdsCallingSample) {
    r.field("RewardText", &AdsCallingSample::RewardText);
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

// The service, or null with one error line: the screen then does nothing.
QuorvaneSDK* Service() {
    QuorvaneSDK* service = QuorvaneSDK::Instance.get();
    if (!service) engine::LogError("AdsCallingSample: there is no ad service");
    return service;
}

}  // namespace

void AdsCallingSample::OnEnable() {
    engine::Time::SetTimeScale(1.0f);
    if (QuorvaneSDK* service = Service()) {
        service->OnRewardedAdReward.AddListener(this, &AdsCallingSample::RewardedAdReward);
    }
}

void AdsCallingSample::OnDisable() {
    if (QuorvaneSDK* service = QuorvaneSDK::Instance.get()) {
        service->OnRewardedAdReward.RemoveListener(this, &AdsCallingSample::RewardedAdReward);
    }
}

void AdsCallingSample::RewardedAdReward() {
    if (engine::Text* text = RewardText.get()) text->text = "Rewarded ad reward callback";
    engine::Log("Rewarded ad reward callback");
}

void AdsCallingSample::ShowBanner() {
    if (QuorvaneSDK* service = Service()) service->ShowBannerAd();
}

void AdsCallingSample::HideBanner() {
    if (QuorvaneSDK* service = Service()) service->HideBannerAd();
}

void AdsCallingSample::ShowInterstitial() {
    if (QuorvaneSDK* service = Service()) service->ShowInterstitial();
}

void AdsCallingSample::ShowMRec() {
    if (QuorvaneSDK* service = Service()) service->ShowMRecAd();
}

void AdsCallingSample::HideMRec() {
    if (QuorvaneSDK* service = Service()) service->HideMRecAd();
}

void AdsCallingSample::ShowRewardedAd() {
    if (engine::Text* text = RewardText.get()) text->text = "";
    if (QuorvaneSDK* service = Service()) service->ShowRewardedAd();
}

void AdsCallingSample::ShowRewardedInterstitialAd() {
    if (QuorvaneSDK* service = Service()) service->ShowRewardedInterstitialAd();
}

}  // namespace game
