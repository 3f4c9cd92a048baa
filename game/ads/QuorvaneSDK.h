// The game's single ad service: wraps the advertising SDK, keeps the full-screen formats
// loaded, shows banner and MREC, and tells the screens when a rewarded ad was earned.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdRewardEvent.h"

namespace adsdk {
struct AdInfo;
struct AdViewEvents;
struct FullScreenAdEvents;
struct ErrorInfo;
struct Reward;
struct SdkConfiguration;
}  // namespace adsdk

namespace game {

class QuorvaneSDK : public engine::Component {
public:
    // Read from the settings file at creation; never logged or dumped.
    std::string SdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;

    // The one service every screen uses; reads as null once its object is gone.
    static engine::Ref<QuorvaneSDK> Instance;

    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // Raised when a rewarded ad grants its reward:
    //   QuorvaneSDK::Instance->OnRewardedAdReward.AddListener(this,
    //   &GameManager::RewardedAdReward);
    //   ...OnRewardedAdReward.RemoveListener(this, &GameManager::RewardedAdReward);
    AdRewardEvent OnRewardedAdReward;

    QuorvaneSDK();
    void Awake() override;
    // Game time stands still while a full-screen ad covers the game, as it does on a phone
    // when another screen is in front, and goes on at its old pace when the ad closes.
    void Update() override;

    void InitializeAds();

    void ShowInterstitial();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    void ShowBannerAd();
    void HideBannerAd();
    void ShowMRecAd();
    void HideMRecAd();

    // Internal, public only as the targets of the delayed retries.
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

private:
    // What a full-screen format's reward does: nothing is subscribed, it only logs, or it
    // tells the screens (OnRewardedAdReward) and logs.
    enum class FullScreenReward { None, LogOnly, Grant };
    // One full-screen format: its events, the name its log lines start with, its retry
    // counter, how it loads (by name for the delayed retry), and which optional events it
    // answers.
    struct FullScreenFormat {
        adsdk::FullScreenAdEvents& events;
        const char* name;
        int& retryAttempt;
        const char* loadMethod;
        void (QuorvaneSDK::*load)();
        bool logsDisplayAndClick;
        FullScreenReward reward;
    };
    // Subscribes the format's handlers and loads its first ad.
    void SubscribeFullScreen(const FullScreenFormat& format);
    void SubscribeAdView(adsdk::AdViewEvents& events, const std::string& name);

    void OnSdkInitialized(const adsdk::SdkConfiguration& configuration);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeRewardedInterstitialAds();
    void InitializeBannerAds();
    void InitializeMRecAds();

    bool mHoldingTime = false;
    float mTimeScaleBeforeAd = 1.0f;
    bool mInitialiseRequested = false;
    bool mFormatsSetUp = false;
};

}  // namespace game
