// The advertising SDK: a local ad network with the calls and events of a mobile ad SDK.
// Requests are answered later: outcomes are queued and delivered on the main thread at the
// start of a frame, timed in real (unscaled) time, drawn from the network's own seed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "kits/adsdk/AdEvents.h"
#include "kits/adsdk/AdNetworkSettings.h"
#include "kits/adsdk/AdOverlay.h"
#include "kits/adsdk/AdTypes.h"
#include "kits/adsdk/AdUnit.h"

namespace engine {
class World;
}

namespace adsdk {

// The full-screen ad on screen, if any.
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    double startedAt = 0.0;
    double endsAt = 0.0;
    uint64_t serial = 0;
};

class AdSdk : public engine::WorldSystem {
public:
    explicit AdSdk(engine::World& world);
    ~AdSdk() override;

    // The running world's SDK; null when no world runs.
    static AdSdk* current();

    // Account and privacy.
    void SetSdkKey(std::string sdkKey);
    bool hasSdkKey() const { return !mSdkKey.empty(); }
    void SetHasUserConsent(bool consent) { mHasUserConsent = consent; }
    void SetDoNotSell(bool doNotSell) { mDoNotSell = doNotSell; }
    void SetIsAgeRestrictedUser(bool restricted) { mAgeRestrictedUser = restricted; }
    bool hasUserConsent() const { return mHasUserConsent; }
    bool doNotSell() const { return mDoNotSell; }
    bool isAgeRestrictedUser() const { return mAgeRestrictedUser; }

    // Starts the SDK; OnSdkInitializedEvent follows, once per call made while it is not
    // already starting (a call after the start raises it again at once).
    void InitializeSdk();
    bool isInitialized() const { return mInitialized; }
    AdEvent<SdkConfiguration> OnSdkInitializedEvent;

    // Full-screen formats.
    void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                          const std::string& customData = "") {
        Show(AdFormat::Interstitial, adUnitId, placement);
    }
    void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                        const std::string& customData = "") {
        Show(AdFormat::Rewarded, adUnitId, placement);
    }
    void LoadRewardedInterstitialAd(const std::string& adUnitId) {
        Load(AdFormat::RewardedInterstitial, adUnitId);
    }
    bool IsRewardedInterstitialAdReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::RewardedInterstitial, adUnitId);
    }
    void ShowRewardedInterstitialAd(const std::string& adUnitId, const std::string& placement = "",
                                    const std::string& customData = "") {
        Show(AdFormat::RewardedInterstitial, adUnitId, placement);
    }
    FullScreenAdEvents Interstitial;
    FullScreenAdEvents Rewarded;
    FullScreenAdEvents RewardedInterstitial;

    // Banner and MREC views: created hidden, they load and refresh by themselves.
    void CreateBanner(const std::string& adUnitId, AdViewPosition position) {
        CreateView(AdFormat::Banner, adUnitId, position);
    }
    void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color);
    void ShowBanner(const std::string& adUnitId) {
        SetViewVisible(AdFormat::Banner, adUnitId, true);
    }
    void HideBanner(const std::string& adUnitId) {
        SetViewVisible(AdFormat::Banner, adUnitId, false);
    }
    void CreateMRec(const std::string& adUnitId, AdViewPosition position) {
        CreateView(AdFormat::MRec, adUnitId, position);
    }
    void ShowMRec(const std::string& adUnitId) { SetViewVisible(AdFormat::MRec, adUnitId, true); }
    void HideMRec(const std::string& adUnitId) { SetViewVisible(AdFormat::MRec, adUnitId, false); }
    AdViewEvents Banner;
    AdViewEvents MRec;

    // The mediation debugger: a panel listing every ad unit and its state.
    void ShowMediationDebugger();
    void HideMediationDebugger() { mDebuggerShowing = false; }
    bool mediationDebuggerShowing() const { return mDebuggerShowing; }
    std::vector<std::string> MediationDebuggerLines() const;

    // The network's behaviour (settings file, scenario commands).
    AdNetworkSettings& settings() { return mSettings; }
    const AdNetworkSettings& settings() const { return mSettings; }
    // The next `count` loads fail with `code`; the next `count` shows fail to display.
    void FailNextLoads(int count, ErrorCode code);
    void FailNextDisplays(int count);
    int pendingLoadFailures() const { return mForcedLoadFailures; }
    // Reseeds the network's draws.
    void Seed(uint64_t seed);

    // The player's hands on the showing ad (its close button, a tap on it, a scenario).
    // Closing before the end earns nothing. False when no full-screen ad is showing.
    bool CloseShowingAd();
    bool ClickShowingAd();
    // A tap on a visible banner or MREC with an ad in it.
    bool ClickView(AdFormat format);
    const std::optional<ShowingAd>& showingAd() const { return mShowing; }

    const std::deque<AdUnit>& units() const { return mUnits; }
    const AdUnit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    double now() const;

    // Delivers the outcomes that are due and refreshes visible views.
    void BeginFrame() override;
    // The screen shows the state the frame left behind.
    void EndFrame() override;
    // Number of outcomes waiting to be delivered.
    size_t queuedCount() const { return mQueue.size(); }

private:
    struct Queued {
        double due;
        uint64_t sequence;
        std::function<void()> deliver;
    };

    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
    void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible);
    void RequestAd(AdUnit& unit);
    void FinishShowing(bool completed);
    void Impression(AdUnit& unit, const std::string& placement);

    AdUnit& UnitFor(AdFormat format, const std::string& adUnitId);
    AdUnit* FindUnitMutable(AdFormat format, const std::string& adUnitId);
    FullScreenAdEvents& FullScreenEvents(AdFormat format);
    AdViewEvents& ViewEvents(AdFormat format);
    AdInfo InfoFor(const AdUnit& unit, const std::string& placement, double revenue = 0.0) const;
    void Enqueue(double delay, std::function<void()> deliver);
    double NextDraw();

    engine::World& mWorld;
    AdNetworkSettings mSettings;
    std::string mSdkKey;  // never logged, dumped or shown
    bool mHasUserConsent = false;
    bool mDoNotSell = false;
    bool mAgeRestrictedUser = false;
    bool mInitializing = false;
    bool mInitialized = false;
    bool mDebuggerShowing = false;
    int mForcedLoadFailures = 0;
    ErrorCode mForcedLoadCode = ErrorCode::NetworkError;
    int mForcedDisplayFailures = 0;
    uint64_t mRandomState = 0;
    uint64_t mShowSerial = 0;
    AdOverlay mOverlay;
    std::deque<AdUnit> mUnits;  // stable addresses: queued outcomes look units up again
    std::optional<ShowingAd> mShowing;
    std::vector<Queued> mQueue;
    uint64_t mSequence = 0;
};

}  // namespace adsdk
