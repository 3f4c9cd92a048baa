/*
 * Connects the game to the advertising SDK: it starts the SDK, keeps an ad of each full-screen
 * format loaded, shows and hides the ad views, and stops game time while an ad covers the screen.
 * InitializeAds must come first; the SDK's initialized event then subscribes the handlers and
 * starts the first loads. From there the events drive the work: a dismissed ad loads the next, a
 * failed load retries later. One instance serves the game through Instance, and Update acts only
 * for that one.
 */
#include "game/ads/QuorvaneSDK.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdConsent.h"
#include "game/ads/AdServiceSettings.h"
#include "kits/adsdk/AdSdk.h"

namespace game {

using adsdk::AdInfo;
using adsdk::ErrorInfo;
using adsdk::Reward;

// A weak reference set in Awake; it reads as null once the service is destroyed, so users must
// test it.
engine::Ref<QuorvaneSDK> QuorvaneSDK::Instance;

// The key is deliberately not a field: fields are dumped, the key must never be.
IRONWAY_COMPONENT(QuorvaneSDK) {
    r.field("InterstitialAdUnitId", &QuorvaneSDK::InterstitialAdUnitId);
    r.field("RewardedAdUnitId", &QuorvaneSDK::RewardedAdUnitId);
    r.field("RewardedInterstitialAdUnitId", &QuorvaneSDK::RewardedInterstitialAdUnitId);
    r.field("BannerAdUnitId", &QuorvaneSDK::BannerAdUnitId);
    r.field("MRecAdUnitId", &QuorvaneSDK::MRecAdUnitId);
    r.field("isBannerShowing", &QuorvaneSDK::isBannerShowing);
    r.field("isMRecShowing", &QuorvaneSDK::isMRecShowing);
    r.field("interstitialRetryAttempt", &QuorvaneSDK::interstitialRetryAttempt);
    r.field("rewardedRetryAttempt", &QuorvaneSDK::rewardedRetryAttempt);
    r.field("rewardedInterstitialRetryAttempt", &QuorvaneSDK::rewardedInterstitialRetryAttempt);
    // As a field, the event can have calls bound to it in scene files, besides the listeners added
    // in code.
    r.field("OnRewardedAdReward", &QuorvaneSDK::OnRewardedAdReward);
    r.method("InitializeAds", &QuorvaneSDK::InitializeAds);
    r.method("ShowInterstitial", &QuorvaneSDK::ShowInterstitial);
    r.method("ShowRewardedAd", &QuorvaneSDK::ShowRewardedAd);
    r.method("ShowRewardedInterstitialAd", &QuorvaneSDK::ShowRewardedInterstitialAd);
    r.method("ShowBannerAd", &QuorvaneSDK::ShowBannerAd);
    r.method("HideBannerAd", &QuorvaneSDK::HideBannerAd);
    r.method("ShowMRecAd", &QuorvaneSDK::ShowMRecAd);
    r.method("HideMRecAd", &QuorvaneSDK::HideMRecAd);
    // A retry calls its load method by name, so these strings must match the ones the Initialize
    // methods put in their FullScreenFormat.
    r.method("LoadInterstitial", &QuorvaneSDK::LoadInterstitial);
    r.method("LoadRewardedAd", &QuorvaneSDK::LoadRewardedAd);
    r.method("LoadRewardedInterstitialAd", &QuorvaneSDK::LoadRewardedInterstitialAd);
}

namespace {

// The SDK of the running world; a service without one has nothing to call.
adsdk::AdSdk* Sdk() {
    adsdk::AdSdk* sdk = adsdk::AdSdk::current();
    if (!sdk) engine::LogError("QuorvaneSDK: no advertising SDK in this world");
    return sdk;
}

// Consecutive failures 1..6 wait 2, 4, 8, 16, 32, 64 s; every later one 64 s.
float RetryDelay(int attempt) {
    // The cap also keeps the shift within an int however long the failures go on: attempt 40 still
    // gives 1 << 6 = 64.
    const int exponent = attempt < 6 ? attempt : 6;
    return static_cast<float>(1 << exponent);
}

std::string CodeName(const ErrorInfo& error) {
    return adsdk::ErrorCodeName(error.code);
}

}  // namespace

// The settings fill the ad unit ids at construction; a value stored for one of these fields can
// only be written afterwards, and then replaces the setting.
QuorvaneSDK::QuorvaneSDK() {
    const AdServiceSettings settings = LoadAdServiceSettings();
    SdkKey = settings.sdkKey;
    InterstitialAdUnitId = settings.interstitialAdUnitId;
    RewardedAdUnitId = settings.rewardedAdUnitId;
    RewardedInterstitialAdUnitId = settings.rewardedInterstitialAdUnitId;
    BannerAdUnitId = settings.bannerAdUnitId;
    MRecAdUnitId = settings.mrecAdUnitId;
}

void QuorvaneSDK::Update() {
    // A newcomer on its way out must not take hold of the game's time.
    if (Instance.get() != this) return;
    adsdk::AdSdk* sdk = adsdk::AdSdk::current();
    // Without an SDK this is false, so time that was stopped is released even if the SDK goes away
    // during an ad.
    const bool covered = sdk && sdk->showingAd().has_value();
    if (covered) {
        // A scale set meanwhile (a scene that started under the ad) is the one to go back to.
        if (!mHoldingTime || engine::Time::timeScale() != 0.0f) {
            // While time is held, a scale of 0 is this method's own and must not be saved. Say the
            // game runs at 1 when an ad opens: 1 is saved and 0 set. A scene then sets 0.5: 0.5 is
            // saved and 0 set again. When the ad closes, the game goes on at 0.5.
            mTimeScaleBeforeAd = engine::Time::timeScale();
        }
        mHoldingTime = true;
        engine::Time::SetTimeScale(0.0f);
    } else if (mHoldingTime) {
        // Cleared so that the saved scale is put back once; after that the game's own changes to
        // the scale stand.
        mHoldingTime = false;
        engine::Time::SetTimeScale(mTimeScaleBeforeAd);
    }
}

// Every return to the start-up scene brings a fresh service object along; the one already
// alive stays the service and the newcomer removes itself, so exactly one ever survives.
void QuorvaneSDK::Awake() {
    if (Instance && Instance.get() != this) {
        // The newcomer leaves without touching Instance, so the ad state and the listeners of the
        // living service are kept.
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void QuorvaneSDK::InitializeAds() {
    adsdk::AdSdk* sdk = Sdk();
    if (!sdk) return;
    // One subscription however often the service is started: a second one would run every
    // ad event's handling twice (and grant every reward twice).
    if (!mInitialiseRequested) {
        // Guards the subscription only: a repeated call still passes the key on and calls
        // InitializeSdk again.
        mInitialiseRequested = true;
        sdk->OnSdkInitializedEvent.Subscribe(this,
                                             [this](const adsdk::SdkConfiguration& configuration) {
                                                 OnSdkInitialized(configuration);
                                             });
    }
    const bool consent = StoredAdConsent() != 0;
    sdk->SetSdkKey(SdkKey);
    sdk->SetHasUserConsent(consent);
    sdk->SetDoNotSell(consent);
    sdk->SetIsAgeRestrictedUser(consent);
    // Comes last because its completion event, subscribed above, is what sets up the formats.
    sdk->InitializeSdk();
}

void QuorvaneSDK::OnSdkInitialized(const adsdk::SdkConfiguration&) {
    // The formats are set up once: a second set of handlers would double every event.
    if (mFormatsSetUp) return;
    mFormatsSetUp = true;
    engine::Log("Advertising SDK initialized");
    // These use AdSdk::current() without a null check, relying on being run from the SDK's own
    // event. A call from anywhere else would need that check first.
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeRewardedInterstitialAds();
    InitializeBannerAds();
    InitializeMRecAds();
}

// --- Full-screen formats -------------------------------------------------------------------

// Every line a format logs starts with its name. A failed load retries after a growing
// delay, a failed display or a dismissal loads the next ad at once.
void QuorvaneSDK::SubscribeFullScreen(const FullScreenFormat& format) {
    adsdk::FullScreenAdEvents& e = format.events;
    // The handlers run long after the caller's temporary format is gone, so they capture copies of
    // what they need. The counter pointer refers to the service's own field, not to something
    // inside the format.
    const std::string name = format.name;
    int* retryAttempt = &format.retryAttempt;
    const char* loadMethod = format.loadMethod;
    // The same load method as loadMethod, in the form for calling it at once; the name is for the
    // delayed call.
    void (QuorvaneSDK::*load)() = format.load;
    // All handlers go in before the first load at the end of this method, so even an immediate
    // answer finds them there.
    e.OnAdLoadedEvent.Subscribe(this, [name, retryAttempt](const std::string&, const AdInfo&) {
        engine::Log(name + " loaded");
        *retryAttempt = 0;
    });
    e.OnAdLoadFailedEvent.Subscribe(
        this, [this, name, retryAttempt, loadMethod](const std::string&, const ErrorInfo& error) {
            // Counted before the delay is worked out, so the first failure waits 2 s, not 1. Three
            // failures in a row wait 2, 4 and 8 s; a successful load sets the count to 0, and the
            // next failure waits 2 s again.
            ++*retryAttempt;
            const float delay = RetryDelay(*retryAttempt);
            engine::Log(name + " failed to load with error code: " + CodeName(error));
            Invoke(loadMethod, delay);
        });
    if (format.logsDisplayAndClick) {
        e.OnAdDisplayedEvent.Subscribe(
            this, [name](const std::string&, const AdInfo&) { engine::Log(name + " displayed"); });
        e.OnAdClickedEvent.Subscribe(
            this, [name](const std::string&, const AdInfo&) { engine::Log(name + " clicked"); });
    }
    // Leaves the retry count alone: it counts failed loads, and the load started here reports its
    // own result.
    e.OnAdDisplayFailedEvent.Subscribe(
        this, [this, name, load](const std::string&, const ErrorInfo& error, const AdInfo&) {
            engine::Log(name + " failed to display with error code: " + CodeName(error));
            (this->*load)();
        });
    e.OnAdHiddenEvent.Subscribe(this, [this, name, load](const std::string&, const AdInfo&) {
        engine::Log(name + " dismissed");
        (this->*load)();
    });
    // A format with None has no reward handler at all, while LogOnly has one that only writes the
    // line.
    if (format.reward != FullScreenReward::None) {
        const bool grants = format.reward == FullScreenReward::Grant;
        e.OnAdReceivedRewardEvent.Subscribe(
            this, [this, name, grants](const std::string&, const Reward&, const AdInfo&) {
                // Runs the bound calls and listeners before the log line, so whatever they log
                // comes first.
                if (grants) OnRewardedAdReward.Invoke();
                engine::Log(name + " received reward");
            });
    }
    e.OnAdRevenuePaidEvent.Subscribe(
        this, [name](const std::string&, const AdInfo&) { engine::Log(name + " revenue paid"); });
    (this->*load)();
}

// --- Interstitial -------------------------------------------------------------------------

void QuorvaneSDK::InitializeInterstitialAds() {
    // The false leaves out the displayed and clicked lines for this format.
    SubscribeFullScreen({adsdk::AdSdk::current()->Interstitial, "Interstitial",
                         interstitialRetryAttempt, "LoadInterstitial",
                         &QuorvaneSDK::LoadInterstitial, false, FullScreenReward::None});
}

// Reached in three ways: directly when the format is set up, directly after a dismissal or failed
// display, and by name after a retry delay. It only starts the load; the result arrives as an
// event.
void QuorvaneSDK::LoadInterstitial() {
    engine::Log("Loading Interstitial...");
    if (adsdk::AdSdk* sdk = Sdk()) sdk->LoadInterstitial(InterstitialAdUnitId);
}

void QuorvaneSDK::ShowInterstitial() {
    adsdk::AdSdk* sdk = Sdk();
    // A missing SDK also ends in the else branch, so it logs its error and then the "not ready"
    // line. Nothing is loaded here: the next ad comes from the event handlers.
    if (sdk && sdk->IsInterstitialReady(InterstitialAdUnitId)) {
        engine::Log("Showing Interstitial...");
        sdk->ShowInterstitial(InterstitialAdUnitId);
    } else {
        engine::Log("Ad not ready Interstitial...");
    }
}

// --- Rewarded ------------------------------------------------------------------------------

void QuorvaneSDK::InitializeRewardedAds() {
    // The one format set to Grant, so OnRewardedAdReward fires for its rewards alone.
    SubscribeFullScreen({adsdk::AdSdk::current()->Rewarded, "Rewarded ad", rewardedRetryAttempt,
                         "LoadRewardedAd", &QuorvaneSDK::LoadRewardedAd, true,
                         FullScreenReward::Grant});
}

void QuorvaneSDK::LoadRewardedAd() {
    engine::Log("Loading Rewarded Ad...");
    if (adsdk::AdSdk* sdk = Sdk()) sdk->LoadRewardedAd(RewardedAdUnitId);
}

void QuorvaneSDK::ShowRewardedAd() {
    adsdk::AdSdk* sdk = Sdk();
    // Readiness is asked for the same unit id that LoadRewardedAd used; changing the field in
    // between would ask about a different unit.
    if (sdk && sdk->IsRewardedAdReady(RewardedAdUnitId)) {
        engine::Log("Showing Rewarded Ad...");
        sdk->ShowRewardedAd(RewardedAdUnitId);
    } else {
        engine::Log("Rewarded Ad not ready...");
    }
}

// --- Rewarded interstitial -----------------------------------------------------------------

// This format grants nothing in the game: its reward only logs.
void QuorvaneSDK::InitializeRewardedInterstitialAds() {
    // Each full-screen format has its own retry counter, so failures of one do not lengthen the
    // waits of another.
    SubscribeFullScreen({adsdk::AdSdk::current()->RewardedInterstitial, "Rewarded interstitial ad",
                         rewardedInterstitialRetryAttempt, "LoadRewardedInterstitialAd",
                         &QuorvaneSDK::LoadRewardedInterstitialAd, true,
                         FullScreenReward::LogOnly});
}

void QuorvaneSDK::LoadRewardedInterstitialAd() {
    engine::Log("Loading Rewarded Interstitial...");
    if (adsdk::AdSdk* sdk = Sdk()) sdk->LoadRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void QuorvaneSDK::ShowRewardedInterstitialAd() {
    adsdk::AdSdk* sdk = Sdk();
    // Asks about this format's own unit: a loaded rewarded ad or interstitial does not count here.
    if (sdk && sdk->IsRewardedInterstitialAdReady(RewardedInterstitialAdUnitId)) {
        engine::Log("Showing Rewarded Interstitial...");
        sdk->ShowRewardedInterstitialAd(RewardedInterstitialAdUnitId);
    } else {
        engine::Log("Ad not ready Rewarded Interstitial...");
    }
}

// --- Banner and MREC -----------------------------------------------------------------------

void QuorvaneSDK::SubscribeAdView(adsdk::AdViewEvents& e, const std::string& name) {
    // Unlike the full-screen formats, an ad view gets no retry or reload from this class: a failed
    // load is only logged. The name is captured by copy because the caller's string is a
    // temporary.
    e.OnAdLoadedEvent.Subscribe(
        this, [name](const std::string&, const AdInfo&) { engine::Log(name + " loaded"); });
    e.OnAdLoadFailedEvent.Subscribe(this, [name](const std::string&, const ErrorInfo& error) {
        engine::Log(name + " failed to load with error code: " + CodeName(error));
    });
    e.OnAdClickedEvent.Subscribe(
        this, [name](const std::string&, const AdInfo&) { engine::Log(name + " clicked"); });
    e.OnAdRevenuePaidEvent.Subscribe(
        this, [name](const std::string&, const AdInfo&) { engine::Log(name + " revenue paid"); });
}

void QuorvaneSDK::InitializeBannerAds() {
    adsdk::AdSdk& sdk = *adsdk::AdSdk::current();
    SubscribeAdView(sdk.Banner, "Banner ad");
    // The view is created once, under the id that ShowBannerAd and HideBannerAd use later, so the
    // field must keep its value from here on.
    sdk.CreateBanner(BannerAdUnitId, adsdk::AdViewPosition::TopCenter);
    sdk.SetBannerBackgroundColor(BannerAdUnitId, adsdk::AdColor{0.0f, 0.0f, 0.0f, 1.0f});
}

void QuorvaneSDK::InitializeMRecAds() {
    adsdk::AdSdk& sdk = *adsdk::AdSdk::current();
    SubscribeAdView(sdk.MRec, "MRec ad");
    sdk.CreateMRec(MRecAdUnitId, adsdk::AdViewPosition::BottomRight);
}

void QuorvaneSDK::ShowBannerAd() {
    if (adsdk::AdSdk* sdk = Sdk()) sdk->ShowBanner(BannerAdUnitId);
    // Logged with or without an SDK, so the line records the request, not that a banner appeared.
    engine::Log("Show Banner...");
}

void QuorvaneSDK::HideBannerAd() {
    if (adsdk::AdSdk* sdk = Sdk()) sdk->HideBanner(BannerAdUnitId);
    engine::Log("Hide Banner...");
}

void QuorvaneSDK::ShowMRecAd() {
    // Counts on InitializeMRecAds having created the view under this id, which happens only after
    // the SDK reports that it is initialized.
    if (adsdk::AdSdk* sdk = Sdk()) sdk->ShowMRec(MRecAdUnitId);
    engine::Log("Show MREC...");
}

void QuorvaneSDK::HideMRecAd() {
    if (adsdk::AdSdk* sdk = Sdk()) sdk->HideMRec(MRecAdUnitId);
    // As with the banner, this line appears even when there was no SDK to call.
    engine::Log("Hide MREC...");
}

}  // namespace game
