// The ad service: keeping ads loaded, the retry delays, showing, and the reward event.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/ads/AdServiceFixture.h"

using ads_testing::AdServiceFixture;
using adsdk::AdFormat;
using adsdk::AdUnitState;
using game::QuorvaneSDK;

namespace {

// Steps the ad service frame by frame against the local ad network and judges it by log lines, SDK
// state and the listeners called. Most tests start the ads, mark the log, show an ad and run
// frames until it has closed; MarkLog matters because the exact line comparisons would otherwise
// include the start-up lines. The retry tests turn logged times into delays with
// InterstitialRetryDelays, and the table-driven ones hold member pointers so that one loop covers
// several show methods.
class QuorvaneSDKTest : public ::testing::Test, public AdServiceFixture {};

// Game seconds from each interstitial load failure to the load request that follows it.
std::vector<double> InterstitialRetryDelays(const std::vector<engine::LogLine>& lines) {
    std::vector<double> delays;
    // A negative time means no failure is waiting for its retry. The first request and the reload
    // after a close therefore add no delay, and each failure is paired with one request at most.
    double failedAt = -1.0;
    for (const auto& line : lines) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test that accepts any error code.
        if (line.text.rfind("Interstitial failed to load with error code: ", 0) == 0)
            failedAt = line.time;
        if (line.text == "Loading Interstitial..." && failedAt >= 0.0) {
            delays.push_back(line.time - failedAt);
            failedAt = -1.0;
        }
    }
    return delays;
}

TEST_F(QuorvaneSDKTest, StartSetsUpEveryFormatInOrderAndLoadsTheFullScreenOnes) {
    // The instance is set when the service is created, before the ads are initialized.
    EXPECT_EQ(QuorvaneSDK::Instance.get(), service);
    StartAds();
    // The three full-screen formats log their requests first and the answers follow in the same
    // order. The banner and MREC log no request line, only that they loaded.
    const std::vector<std::string> expected = {
        "Advertising SDK initialized",      "Loading Interstitial...", "Loading Rewarded Ad...",
        "Loading Rewarded Interstitial...", "Interstitial loaded",     "Rewarded ad loaded",
        "Rewarded interstitial ad loaded",  "Banner ad loaded",        "MRec ad loaded",
    };
    EXPECT_EQ(Texts(), expected);
    const adsdk::AdUnit* banner = sdk->FindUnit(AdFormat::Banner, service->BannerAdUnitId);
    const adsdk::AdUnit* mrec = sdk->FindUnit(AdFormat::MRec, service->MRecAdUnitId);
    ASSERT_TRUE(banner && mrec);
    EXPECT_EQ(banner->position, adsdk::AdViewPosition::TopCenter);
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(banner->background.a, 1.0f);
    // With alpha 1 above, a colour sum of 0 stands for opaque black.
    EXPECT_EQ(banner->background.r + banner->background.g + banner->background.b, 0.0f);
    EXPECT_EQ(mrec->position, adsdk::AdViewPosition::BottomRight);
    EXPECT_FALSE(mrec->visible);
}

TEST(QuorvaneSDKConsent, StoredAnswerGoesToAllThreeSetters) {
    struct Case {
        const char* what;
        bool stored;
        int hsa;
        bool expected;
    };
    const Case cases[] = {
        {"accepted", true, 1, true},
        {"declined", true, 0, false},
        {"never asked", false, 0, false},
        {"any other non-zero", true, 7, true},
    };
    for (const Case& c : cases) {
        // Stored preferences outlive each case, so without this "never asked" would read the 0
        // left by "declined".
        engine::PlayerPrefs::DeleteKey("HSA");
        if (c.stored) engine::PlayerPrefs::SetInt("HSA", c.hsa);
        AdServiceFixture ads;
        // The opposite of the expectation, so a setter that is not called shows.
        ads.sdk->SetHasUserConsent(!c.expected);
        ads.sdk->SetDoNotSell(!c.expected);
        ads.sdk->SetIsAgeRestrictedUser(!c.expected);
        ads.service->InitializeAds();
        // Checked without running a frame: the answer has to reach the SDK within InitializeAds
        // itself.
        EXPECT_EQ(ads.sdk->hasUserConsent(), c.expected) << c.what;
        EXPECT_EQ(ads.sdk->doNotSell(), c.expected) << c.what;
        EXPECT_EQ(ads.sdk->isAgeRestrictedUser(), c.expected) << c.what;
    }
    engine::PlayerPrefs::DeleteKey("HSA");
}

TEST_F(QuorvaneSDKTest, LoadFailuresRetryWithCappedDoublingAndOneSuccessResetsIt) {
    sdk->settings().fillRate = 0.0f;
    StartAds();
    // Seven failures: the seventh retry is the one that fills.
    for (int i = 0; i < 7 * 70 * 20 && service->interstitialRetryAttempt < 7; ++i) world.Frames(1);
    // The seventh failure comes after six delays, 2 + 4 + 8 + 16 + 32 + 64 = 126 s. The loop
    // allows 7 * 70 * 20 = 9800 frames, or 490 s, so a service that stops retrying fails here
    // instead of hanging the test.
    ASSERT_EQ(service->interstitialRetryAttempt, 7);
    sdk->settings().fillRate = 1.0f;
    // The seventh delay is capped at 64 s, so 65 s reach the retry that now fills, which sets the
    // counter back to 0.
    world.Seconds(65.0);
    EXPECT_EQ(service->interstitialRetryAttempt, 0);
    EXPECT_TRUE(sdk->IsInterstitialReady(service->InterstitialAdUnitId));

    // After a success the next failure waits 2 s again.
    sdk->settings().fillRate = 0.0f;
    // Showing uses up the loaded ad, and the reload on its close is the request that fails.
    service->ShowInterstitial();
    RunUntilNoAdShows();
    // Long enough for that failure, its 2 s delay and the failure of the retry.
    world.Seconds(3.0);

    // Doubling stops at 64 after the sixth failure; the last 2 is the delay after the success.
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64, 2};
    const std::vector<double> delays = InterstitialRetryDelays(Lines());
    ASSERT_EQ(delays.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // A retry can only start on a frame, so it may be up to one frame off the exact delay.
        EXPECT_NEAR(delays[i], expected[i], kFrame + 1e-6) << "failure " << i + 1;
    }
    // Seven failures before the success and two after it. The ninth has no request behind it yet,
    // which is why there are only eight delays.
    EXPECT_EQ(Count("Interstitial failed to load with error code: NoFill"), 9);
}

TEST_F(QuorvaneSDKTest, DisplayFailureAndCloseReloadAtOnceWithoutTouchingTheCounter) {
    StartAds();
    sdk->FailNextDisplays(1);
    MarkLog();
    service->ShowInterstitial();
    world.Frames(1);
    // One frame covers the whole sequence: a failed display asks for a new ad at once, with no
    // retry delay.
    const std::vector<std::string> afterFailure = {
        "Showing Interstitial...",
        "Interstitial failed to display with error code: DisplayFailed",
        "Loading Interstitial...",
    };
    EXPECT_EQ(Texts(), afterFailure);
    EXPECT_EQ(service->interstitialRetryAttempt, 0);

    // The reload needs this frame to be answered before the ad can be shown again.
    world.Frames(1);
    ASSERT_TRUE(sdk->IsInterstitialReady(service->InterstitialAdUnitId));
    service->ShowInterstitial();
    // Lets the display happen before the log is marked, so only lines caused by the close are
    // compared.
    world.Frames(1);
    MarkLog();
    ASSERT_TRUE(sdk->CloseShowingAd());
    world.Frames(1);
    const std::vector<std::string> afterClose = {"Interstitial dismissed",
                                                 "Loading Interstitial..."};
    EXPECT_EQ(Texts(), afterClose);
    EXPECT_EQ(service->interstitialRetryAttempt, 0);

    // Neither counted as a failure: the next load failure still waits 2 s.
    world.Frames(1);
    // Only one load is set to fail, so the retry 2 s later succeeds and the counter is back at 0
    // by the time it is read.
    sdk->FailNextLoads(1, adsdk::ErrorCode::NetworkError);
    service->ShowInterstitial();
    world.Frames(2);
    ASSERT_TRUE(sdk->CloseShowingAd());
    world.Seconds(3.0);
    EXPECT_EQ(service->interstitialRetryAttempt, 0);
    const std::vector<double> delays = InterstitialRetryDelays(Lines());
    // The log since the mark holds two reloads after closes as well; they follow no failure, so
    // only the real retry gives a delay.
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_NEAR(delays[0], 2.0, kFrame + 1e-6);
}

struct NotReadyCase {
    void (QuorvaneSDK::*show)();
    const char* line;
};

TEST_F(QuorvaneSDKTest, ShowWithNothingReadyOnlyLogsTheNotReadyLine) {
    const NotReadyCase cases[] = {
        {&QuorvaneSDK::ShowInterstitial, "Ad not ready Interstitial..."},
        {&QuorvaneSDK::ShowRewardedAd, "Rewarded Ad not ready..."},
        {&QuorvaneSDK::ShowRewardedInterstitialAd, "Ad not ready Rewarded Interstitial..."},
    };
    AddListener("Screen");
    // The first round runs before anything was requested, the second after each load has failed.
    // Both must look the same to the caller.
    for (bool started : {false, true}) {
        if (started) {
            sdk->settings().fillRate = 0.0f;
            StartAds();
        }
        for (const NotReadyCase& c : cases) {
            const size_t queued = sdk->queuedCount();
            MarkLog();
            (service->*c.show)();
            // Gives a delayed event the chance to appear. The second round takes only three such
            // frames, 0.15 s, so no 2 s retry adds a line to the comparison.
            world.Frames(1);
            EXPECT_EQ(Texts(), std::vector<std::string>{c.line})
                << c.line << (started ? " after start" : "");
            // An unchanged queue shows that the refused call left no work behind in the SDK.
            EXPECT_EQ(sdk->queuedCount(), queued);
            EXPECT_FALSE(sdk->showingAd());
        }
    }
    EXPECT_TRUE(rewardCalls.empty());
}

TEST_F(QuorvaneSDKTest, EarnedRewardRaisesTheEventOnceInListenerOrder) {
    StartAds();
    AddListener("RunController");
    AddListener("CharacterSelection");
    MarkLog();
    service->ShowRewardedAd();
    RunUntilNoAdShows();
    // Listeners are called in the order they were added, and a second raise of the event would
    // repeat the names.
    EXPECT_EQ(rewardCalls, (std::vector<std::string>{"RunController", "CharacterSelection"}));
    EXPECT_EQ(Count("Rewarded ad received reward"), 1);
    EXPECT_EQ(Count("Rewarded ad displayed"), 1);
    EXPECT_EQ(Count("Rewarded ad dismissed"), 1);
    // The first load was logged before the mark, so this one is the reload after the close.
    EXPECT_EQ(Count("Loading Rewarded Ad..."), 1);
}

TEST_F(QuorvaneSDKTest, RewardedAdClosedEarlyGrantsNothingAndRequestsTheNextAd) {
    StartAds();
    AddListener("Screen");
    service->ShowRewardedAd();
    // Two frames are 0.1 s of an ad that lasts 1 s, so it is closed well before its end.
    world.Frames(2);
    ASSERT_TRUE(sdk->showingAd());
    MarkLog();
    ASSERT_TRUE(sdk->CloseShowingAd());
    world.Frames(1);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Rewarded ad dismissed", "Loading Rewarded Ad..."}));
    // Leaves time for a late reward to show up and for the requested ad to load.
    world.Seconds(3.0);
    EXPECT_TRUE(rewardCalls.empty());
    EXPECT_TRUE(sdk->IsRewardedAdReady(service->RewardedAdUnitId));
}

TEST_F(QuorvaneSDKTest, RewardedInterstitialRewardOnlyLogs) {
    StartAds();
    AddListener("Screen");
    service->ShowRewardedInterstitialAd();
    RunUntilNoAdShows();
    EXPECT_EQ(Count("Rewarded interstitial ad received reward"), 1);
    // The listener is on the rewarded ad's event, which a rewarded interstitial must not raise.
    EXPECT_TRUE(rewardCalls.empty());
}

TEST_F(QuorvaneSDKTest, ListenerDestroyedWithoutRemovingItselfIsSkipped) {
    StartAds();
    ads_testing::RewardListener* gone = AddListener("ClosedScreen");
    AddListener("LiveScreen");
    world.world().Destroy(&gone->gameObject());
    // The frame lets the destruction take effect while the event still has the listener
    // registered.
    world.Frames(1);
    service->ShowRewardedAd();
    RunUntilNoAdShows();
    EXPECT_EQ(rewardCalls, std::vector<std::string>{"LiveScreen"});
    // By now the destroyed listener's entry has been dropped and only the live one is counted.
    EXPECT_EQ(service->OnRewardedAdReward.listenerCount(), 1u);
}

TEST_F(QuorvaneSDKTest, RemovedListenerIsNotCalled) {
    StartAds();
    ads_testing::RewardListener* removed = AddListener("Removed");
    AddListener("Kept");
    // The object and the method have to be the same pair that AddListener registered.
    service->OnRewardedAdReward.RemoveListener(removed,
                                               &ads_testing::RewardListener::RewardedAdReward);
    service->ShowRewardedAd();
    RunUntilNoAdShows();
    EXPECT_EQ(rewardCalls, std::vector<std::string>{"Kept"});
}

TEST_F(QuorvaneSDKTest, InitializingTwiceStillHandlesEveryEventOnce) {
    service->InitializeAds();
    service->InitializeAds();  // before the SDK answered
    world.Frames(3);
    service->InitializeAds();  // and after
    world.Frames(3);
    AddListener("Screen");
    service->ShowRewardedAd();
    RunUntilNoAdShows();
    service->ShowRewardedAd();
    RunUntilNoAdShows();
    // Handlers attached once per InitializeAds call would multiply the rewards; two shows must
    // give exactly two.
    EXPECT_EQ(rewardCalls.size(), 2u);
    EXPECT_EQ(Count("Rewarded ad received reward"), 2);
    EXPECT_EQ(Count("Interstitial loaded"), 1);
    EXPECT_EQ(Count("Banner ad loaded"), 1);
    // The first load plus one reload after each of the two shows; the repeated calls request
    // nothing more.
    EXPECT_EQ(Count("Loading Rewarded Ad..."), 3);
}

TEST_F(QuorvaneSDKTest, ReplacementServiceStartsOnAnSdkAlreadyRunning) {
    StartAds();
    world.world().Destroy(&service->gameObject());
    world.Frames(1);
    // The instance turns false once the service is destroyed, which lets the next service take its
    // place.
    EXPECT_FALSE(QuorvaneSDK::Instance);
    // Stored in the fixture's own pointer so that AddListener registers on the new service's
    // event.
    service = world.CreateWith<QuorvaneSDK>("QuorvaneSDK");
    EXPECT_EQ(QuorvaneSDK::Instance.get(), service);
    AddListener("Screen");
    MarkLog();
    service->InitializeAds();
    world.Frames(3);
    service->ShowRewardedAd();
    // The SDK was initialized before this service existed, yet the service must still be told so
    // and request its ads.
    RunUntilNoAdShows();
    // The gone service's handlers are skipped: every event is handled once.
    EXPECT_EQ(Count("Advertising SDK initialized"), 1);
    EXPECT_EQ(Count("Rewarded ad loaded"), 2);  // the first load and the reload after the show
    EXPECT_EQ(Count("Rewarded ad dismissed"), 1);
    EXPECT_EQ(Count("Rewarded ad received reward"), 1);
    EXPECT_EQ(rewardCalls.size(), 1u);
}

TEST_F(QuorvaneSDKTest, BannerAndMRecCallsReachTheViewsAndLog) {
    StartAds();
    MarkLog();
    service->ShowBannerAd();
    service->ShowMRecAd();
    // The revenue lines come from this frame, which places them between the show and hide lines
    // compared below.
    world.Frames(1);
    EXPECT_TRUE(sdk->FindUnit(AdFormat::Banner, service->BannerAdUnitId)->visible);
    EXPECT_TRUE(sdk->FindUnit(AdFormat::MRec, service->MRecAdUnitId)->visible);
    service->HideBannerAd();
    service->HideMRecAd();
    // Hiding takes effect at once, with no frame in between.
    EXPECT_FALSE(sdk->FindUnit(AdFormat::Banner, service->BannerAdUnitId)->visible);
    EXPECT_FALSE(sdk->FindUnit(AdFormat::MRec, service->MRecAdUnitId)->visible);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Show Banner...", "Show MREC...", "Banner ad revenue paid",
                                        "MRec ad revenue paid", "Hide Banner...", "Hide MREC..."}));
}

TEST_F(QuorvaneSDKTest, ASecondServiceRemovesItselfAndLeavesTheFirstAsInstance) {
    // Repeated so that leftovers would add up: three duplicates that stayed would give a count of
    // 4.
    for (int round = 0; round < 3; ++round) {
        auto* second = world.CreateWith<QuorvaneSDK>("QuorvaneSDK");
        EXPECT_NE(second, service);
        EXPECT_EQ(QuorvaneSDK::Instance.get(), service);
        // The duplicate is gone after this frame, so its pointer must not be used again.
        world.Frames(1);
    }
    int services = 0;
    for (engine::GameObject* root : world.world().roots()) {
        if (root->GetComponent<QuorvaneSDK>()) ++services;
    }
    EXPECT_EQ(services, 1);
    EXPECT_EQ(QuorvaneSDK::Instance.get(), service);
}

TEST_F(QuorvaneSDKTest, TheKeyIsNeitherAFieldNorLogged) {
    // Set before the start, since that is when the service passes the key on to the SDK.
    service->SdkKey = "secret_key_value_123";
    StartAds();
    // Shows that the key did arrive; otherwise its absence from the output would prove nothing.
    EXPECT_TRUE(sdk->hasSdkKey());
    const engine::TypeInfo* type = engine::Registry::Get().Find("QuorvaneSDK");
    ASSERT_NE(type, nullptr);
    // With no registered field, code that goes through the type's fields cannot reach the key.
    EXPECT_EQ(type->FindField("SdkKey"), nullptr);
    for (const auto& text : Texts())
        EXPECT_EQ(text.find("secret_key_value_123"), std::string::npos) << text;
    for (const auto& text : sdk->MediationDebuggerLines()) {
        EXPECT_EQ(text.find("secret_key_value_123"), std::string::npos) << text;
    }
}

}  // namespace

TEST_F(QuorvaneSDKTest, GameTimeStandsStillWhileAFullScreenAdCoversTheGame) {
    StartAds();
    struct Case {
        const char* name;
        void (QuorvaneSDK::*show)();
        bool closeEarly;
    };
    const Case cases[] = {
        {"interstitial", &QuorvaneSDK::ShowInterstitial, false},
        {"rewarded, closed early", &QuorvaneSDK::ShowRewardedAd, true},
        {"rewarded interstitial", &QuorvaneSDK::ShowRewardedInterstitialAd, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Frames(20);  // the next ads load
        // Differs from the 1.0 set later, so the final check can tell which of the two scales was
        // restored.
        engine::Time::SetTimeScale(0.5f);
        (service->*c.show)();
        world.Frames(2);
        ASSERT_TRUE(sdk->showingAd());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const float before = engine::Time::time();
        world.Frames(10);
        EXPECT_EQ(engine::Time::time(), before);
        // A scene that starts under the ad sets its own pace: that is the one to go back to.
        engine::Time::SetTimeScale(1.0f);
        world.Frames(1);
        // The pause is applied again on the next frame, while the new scale of 1.0 is kept for
        // later.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        if (c.closeEarly) sdk->CloseShowingAd();
        // The ad has to run to its end with game time stopped, so its length cannot depend on
        // scaled time.
        RunUntilNoAdShows();
        // The scale set under the ad comes back, not the 0.5 from before it; this also leaves the
        // global scale normal for later tests.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}
