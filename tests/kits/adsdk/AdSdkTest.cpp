// The local ad network: answers in real time, fill and failures, shows, views, the debugger,
// and the scenario command that drives it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/device/Reachability.h"
#include "engine/harness/ScenarioCommands.h"
#include "kits/adsdk/AdSdk.h"
#include "tests/support/TestWorld.h"

using namespace adsdk;
using testing_support::TestWorld;

namespace {

// Records every event of one full-screen format as "Event:detail".
struct FullScreenRecorder {
    // The handlers capture this and have no owner to end them, so a recorder must stay where it
    // was made and must outlive any event of its format.
    explicit FullScreenRecorder(FullScreenAdEvents& e) {
        e.OnAdLoadedEvent.Subscribe(
            nullptr, [this](const std::string& id, const AdInfo&) { seen.push_back("loaded"); });
        e.OnAdLoadFailedEvent.Subscribe(nullptr, [this](const std::string&, const ErrorInfo& err) {
            seen.push_back(std::string("loadFailed:") + ErrorCodeName(err.code));
        });
        e.OnAdDisplayedEvent.Subscribe(
            nullptr, [this](const std::string&, const AdInfo&) { seen.push_back("displayed"); });
        e.OnAdDisplayFailedEvent.Subscribe(
            nullptr, [this](const std::string&, const ErrorInfo& err, const AdInfo&) {
                seen.push_back(std::string("displayFailed:") + ErrorCodeName(err.code));
            });
        e.OnAdClickedEvent.Subscribe(
            nullptr, [this](const std::string&, const AdInfo&) { seen.push_back("clicked"); });
        e.OnAdHiddenEvent.Subscribe(
            nullptr, [this](const std::string&, const AdInfo&) { seen.push_back("hidden"); });
        e.OnAdReceivedRewardEvent.Subscribe(
            nullptr,
            [this](const std::string&, const Reward&, const AdInfo&) { seen.push_back("reward"); });
        // Revenue is both listed as an event, so that its place in the order can be checked, and
        // added up.
        e.OnAdRevenuePaidEvent.Subscribe(nullptr, [this](const std::string&, const AdInfo& info) {
            seen.push_back("revenue");
            revenue += info.revenue;
        });
    }
    std::vector<std::string> seen;
    double revenue = 0.0;
};

class AdSdkTest : public ::testing::Test {
protected:
    // Only the initialising latency is removed here; a test that wants quick answers to its loads
    // sets loadLatency itself.
    AdSdkTest() : world(0.05), sdk(*world.world().system<AdSdk>()) {
        sdk.settings().initializeLatency = 0.0f;
        sdk.InitializeSdk();
        world.Frames(1);
    }

    // Calls the handler of the scenario command directly, with the words that would follow "ads"
    // in a script. A command that is not registered comes back as an error like any other refusal.
    engine::Result<void> Ads(std::vector<std::string> args) {
        const engine::ScenarioHandler* ads = engine::FindScenarioCommand("ads");
        if (!ads) return engine::Error{"no ads command"};
        return (*ads)(args);
    }

    TestWorld world;
    AdSdk& sdk;
};

// Builds its own world instead of using the fixture, which would already have initialised the
// network.
TEST(AdSdkStart, InitialisesOnceAfterItsLatencyAndRefusesLoadsBefore) {
    TestWorld world(0.05);
    AdSdk& sdk = *world.world().system<AdSdk>();
    sdk.settings().initializeLatency = 0.2f;
    sdk.settings().loadLatency = 0.0f;
    int initialised = 0;
    sdk.OnSdkInitializedEvent.Subscribe(nullptr, [&](const SdkConfiguration& c) {
        ++initialised;
        EXPECT_TRUE(c.isSuccessfullyInitialized);
    });
    FullScreenRecorder rec(sdk.Interstitial);
    // Asked for before InitializeSdk, so it must fail with SdkNotInitialized even though the
    // network comes up later.
    sdk.LoadInterstitial("inter");
    sdk.InitializeSdk();
    // A second call while the first is under way must not lead to a second event.
    sdk.InitializeSdk();
    // Three frames of 0.05 s make 0.15 s, short of the 0.2 s latency; three more make 0.3 s and
    // pass it.
    world.Frames(3);
    EXPECT_EQ(initialised, 0);
    world.Frames(3);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(rec.seen, std::vector<std::string>{"loadFailed:SdkNotInitialized"});
}

TEST_F(AdSdkTest, AnswersComeAfterTheLatencyInRealTimeEvenWhenTheGameIsPaused) {
    FullScreenRecorder rec(sdk.Rewarded);
    sdk.settings().loadLatency = 1.0f;
    // A time scale of 0 stops game time. An ad that counted game time would never answer in this
    // state.
    engine::Time::SetTimeScale(0.0f);
    sdk.LoadRewardedAd("rewarded");
    world.Seconds(0.9);
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_FALSE(sdk.IsRewardedAdReady("rewarded"));
    // 0.9 s was short of the 1 s latency; now 1.1 s have passed.
    world.Seconds(0.2);
    // The time scale is a static setting, so it is put back before the checks and does not stay at
    // 0 for code that runs later.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(rec.seen, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(sdk.IsRewardedAdReady("rewarded"));
}

TEST_F(AdSdkTest, FailuresFromTheScenarioThenFillAgain) {
    FullScreenRecorder rec(sdk.Interstitial);
    sdk.settings().loadLatency = 0.0f;
    // The next two loads are to fail with this code, so of the three loads in the loop only the
    // last one succeeds.
    ASSERT_TRUE(Ads({"fail", "2", "NoNetwork"}).ok());
    for (int i = 0; i < 3; ++i) {
        sdk.LoadInterstitial("inter");
        world.Frames(1);
    }
    ASSERT_TRUE(Ads({"fill", "none"}).ok());
    sdk.LoadInterstitial("other");
    world.Frames(1);
    sdk.LoadInterstitial("");
    world.Frames(1);
    EXPECT_EQ(rec.seen,
              (std::vector<std::string>{"loadFailed:NoNetwork", "loadFailed:NoNetwork", "loaded",
                                        "loadFailed:NoFill", "loadFailed:InvalidAdUnitId"}));
    // The counts belong to one unit: three loads and two failures for "inter", untouched by the
    // failed loads of the other units.
    const AdUnit* unit = sdk.FindUnit(AdFormat::Interstitial, "inter");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->loads, 3);
    EXPECT_EQ(unit->failures, 2);
    EXPECT_EQ(unit->state, AdUnitState::Ready);

    // Loading what is already loaded keeps the ad and only says so again.
    ASSERT_TRUE(Ads({"fail", "1"}).ok());
    // The unit is still ready from the loop, so this answers "loaded" although a failure is
    // pending and the fill is still set to none. The pending failure is not used up and remains
    // for the next real load.
    sdk.LoadInterstitial("inter");
    world.Frames(1);
    EXPECT_EQ(rec.seen.back(), "loaded");
    EXPECT_TRUE(sdk.IsInterstitialReady("inter"));
    EXPECT_EQ(sdk.pendingLoadFailures(), 1);
}

TEST_F(AdSdkTest, OfflineLoadsFailWithNoNetwork) {
    FullScreenRecorder rec(sdk.Interstitial);
    sdk.settings().loadLatency = 0.0f;
    const engine::ScenarioHandler* net = engine::FindScenarioCommand("net");
    ASSERT_NE(net, nullptr);
    ASSERT_TRUE((*net)({"offline"}).ok());
    sdk.LoadInterstitial("inter");
    world.Frames(1);
    // An empty optional removes the override. Besides letting the second load succeed, this keeps
    // later tests from starting offline.
    engine::device::SetReachabilityOverride(std::nullopt);
    sdk.LoadInterstitial("inter");
    world.Frames(1);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loadFailed:NoNetwork", "loaded"}));
}

TEST_F(AdSdkTest, RewardedAdRunsToItsEndThenGrantsAndCloses) {
    FullScreenRecorder rec(sdk.Rewarded);
    sdk.settings().loadLatency = 0.0f;
    sdk.settings().fullScreenAdSeconds = 2.0f;
    sdk.LoadRewardedAd("rewarded");
    world.Frames(1);
    sdk.ShowRewardedAd("rewarded");
    world.Frames(1);
    EXPECT_TRUE(sdk.showingAd());
    // Showing an ad uses it up, so the unit is no longer ready even while its ad is on screen.
    EXPECT_FALSE(sdk.IsRewardedAdReady("rewarded"));
    ASSERT_TRUE(Ads({"click"}).ok());
    // With the frame before it this makes 1.85 s of a 2 s ad, so neither the reward nor the
    // closing may have come yet. The 0.3 s below pass the end.
    world.Seconds(1.8);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "displayed", "revenue", "clicked"}));
    world.Seconds(0.3);
    // The reward comes before the hidden event, so a handler of the latter can already know
    // whether the player earned something.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "displayed", "revenue", "clicked",
                                                  "reward", "hidden"}));
    EXPECT_FALSE(sdk.showingAd());
    EXPECT_GT(rec.revenue, 0.0);
}

TEST_F(AdSdkTest, ClosingEarlyOrWithRewardsOffGrantsNothing) {
    FullScreenRecorder rec(sdk.Rewarded);
    sdk.settings().loadLatency = 0.0f;
    sdk.settings().fullScreenAdSeconds = 1.0f;
    // Round 0 closes the ad before its end; round 1 lets it run to the end with rewards switched
    // off. Both hide the ad and neither pays.
    for (int round = 0; round < 2; ++round) {
        sdk.LoadRewardedAd("rewarded");
        world.Frames(1);
        sdk.ShowRewardedAd("rewarded");
        world.Frames(2);
        if (round == 0) {
            ASSERT_TRUE(Ads({"close"}).ok());
        } else {
            ASSERT_TRUE(Ads({"reward", "off"}).ok());
        }
        // Longer than the 1 s ad, so round 1 ends by itself within this wait.
        world.Seconds(1.5);
        EXPECT_FALSE(sdk.showingAd());
    }
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), "hidden"), 2);
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), "reward"), 0);
    // Nothing is showing any more, so the command must refuse.
    EXPECT_FALSE(Ads({"close"}).ok());
}

TEST_F(AdSdkTest, ShowingWhatIsNotReadyOrWhileAnotherShowsFailsToDisplay) {
    FullScreenRecorder inter(sdk.Interstitial);
    FullScreenRecorder rewarded(sdk.Rewarded);
    sdk.settings().loadLatency = 0.0f;
    // Nothing has been loaded yet, so this is the "not ready" half of the test.
    sdk.ShowInterstitial("inter");
    sdk.LoadInterstitial("inter");
    sdk.LoadRewardedAd("rewarded");
    world.Frames(1);
    // Both shows are asked for with no frame between them: the first takes the screen at once and
    // the second is refused, even though its ad is ready.
    sdk.ShowInterstitial("inter");
    sdk.ShowRewardedAd("rewarded");
    world.Frames(1);
    EXPECT_EQ(inter.seen, (std::vector<std::string>{"displayFailed:FullscreenAdNotReady", "loaded",
                                                    "displayed", "revenue"}));
    EXPECT_EQ(rewarded.seen,
              (std::vector<std::string>{"loaded", "displayFailed:FullscreenAdAlreadyShowing"}));
    // The rewarded ad was not used up by the refusal.
    ASSERT_TRUE(sdk.CloseShowingAd());
    // Once the interstitial is gone the rewarded ad can still be used without loading it again.
    world.Frames(1);
    EXPECT_TRUE(sdk.IsRewardedAdReady("rewarded"));
}

TEST_F(AdSdkTest, ViewsLoadHiddenPayWhenShownAndRefreshOnlyWhileShown) {
    int loaded = 0, revenue = 0, clicked = 0;
    sdk.Banner.OnAdLoadedEvent.Subscribe(nullptr,
                                         [&](const std::string&, const AdInfo&) { ++loaded; });
    sdk.Banner.OnAdRevenuePaidEvent.Subscribe(
        nullptr, [&](const std::string&, const AdInfo&) { ++revenue; });
    sdk.Banner.OnAdClickedEvent.Subscribe(nullptr,
                                          [&](const std::string&, const AdInfo&) { ++clicked; });
    sdk.settings().loadLatency = 0.0f;
    sdk.settings().viewRefreshSeconds = 10.0f;
    sdk.ShowBanner("banner");  // not created yet: nothing happens
    sdk.CreateBanner("banner", AdViewPosition::TopCenter);
    // Two and a half refresh periods go by hidden, and still there is the one load from the
    // creation and no revenue.
    world.Seconds(25.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(revenue, 0);
    // A hidden view cannot be clicked.
    EXPECT_FALSE(Ads({"click", "banner"}).ok());
    sdk.ShowBanner("banner");
    // Refreshes fall at about 10 and 20 s. Loads go from 1 to 3, and revenue is paid three times:
    // once for the first showing and once for each refresh.
    world.Seconds(25.0);  // shown, then two refreshes
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(revenue, 3);
    ASSERT_TRUE(Ads({"click", "banner"}).ok());
    world.Frames(1);
    EXPECT_EQ(clicked, 1);
    sdk.HideBanner("banner");
    // Hidden again, so the refreshes stop and the count stays at 3.
    world.Seconds(25.0);
    EXPECT_EQ(loaded, 3);
}

TEST_F(AdSdkTest, PartialFillIsTheSameForTheSameSeed) {
    int runs = 0;
    auto run = [this, &runs](uint64_t seed) {
        // The run number goes into the unit names below. A unit left ready by the first run would
        // answer "loaded" again without a new draw, and the second run would differ.
        ++runs;
        std::string outcomes;
        sdk.settings().loadLatency = 0.0f;
        sdk.settings().fillRate = 0.5f;
        // Seeded just before the loads, so that both runs draw from the same starting point.
        sdk.Seed(seed);
        auto id = sdk.Interstitial.OnAdLoadedEvent.Subscribe(
            nullptr, [&](const std::string&, const AdInfo&) { outcomes += 'L'; });
        auto id2 = sdk.Interstitial.OnAdLoadFailedEvent.Subscribe(
            nullptr, [&](const std::string&, const ErrorInfo&) { outcomes += 'F'; });
        // At a fill rate of one half, 24 independent loads would all end the same way only about
        // once in 8 million seeds, so expecting both an L and an F is reasonable.
        for (int i = 0; i < 24; ++i) {
            sdk.LoadInterstitial(fmt::format("run{}-unit{}", runs, i));
            world.Frames(1);
        }
        // The handlers write to the local string, so they have to go before the lambda returns;
        // otherwise the next run would write to a string that no longer exists.
        sdk.Interstitial.OnAdLoadedEvent.Unsubscribe(id);
        sdk.Interstitial.OnAdLoadFailedEvent.Unsubscribe(id2);
        return outcomes;
    };
    const std::string first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

TEST_F(AdSdkTest, HandlerOfADestroyedComponentIsSkipped) {
    // A bare component serves as owner, the first argument of Subscribe, which ties the handler's
    // life to it.
    auto* owner = world.Create("Screen")->AddComponent<engine::Component>();
    int calls = 0;
    sdk.Interstitial.OnAdLoadedEvent.Subscribe(owner,
                                               [&](const std::string&, const AdInfo&) { ++calls; });
    world.world().Destroy(&owner->gameObject());
    // Gives the destruction a frame to take effect before the event is raised.
    world.Frames(1);
    sdk.settings().loadLatency = 0.0f;
    sdk.LoadInterstitial("inter");
    world.Frames(1);
    EXPECT_EQ(calls, 0);
    // The dead handler is not only skipped but also taken off the list, so handlers of closed
    // screens do not pile up.
    EXPECT_EQ(sdk.Interstitial.OnAdLoadedEvent.handlerCount(), 0u);
}

TEST_F(AdSdkTest, DebuggerListsEveryUnitWithItsState) {
    sdk.settings().loadLatency = 0.0f;
    sdk.SetSdkKey("k3y_that_must_never_show");
    // Given without a code, the failure is reported as NetworkError, as the lines below expect.
    // The interstitial is loaded first and uses up this one failure, so the MRec still fills.
    ASSERT_TRUE(Ads({"fail", "1"}).ok());
    sdk.LoadInterstitial("inter");
    sdk.CreateMRec("mrec", AdViewPosition::BottomRight);
    world.Frames(1);
    ASSERT_TRUE(Ads({"debugger", "on"}).ok());
    EXPECT_TRUE(sdk.mediationDebuggerShowing());
    const auto lines = sdk.MediationDebuggerLines();
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("INTER \"inter\": failed"), std::string::npos) << all;
    EXPECT_NE(all.find("last error NetworkError"), std::string::npos) << all;
    EXPECT_NE(all.find("MREC \"mrec\": ready, hidden"), std::string::npos) << all;
    // The debugger says that a key is set but must not print the key itself, neither here nor in
    // any other line.
    EXPECT_NE(all.find("key set"), std::string::npos) << all;
    EXPECT_EQ(all.find("k3y_that_must_never_show"), std::string::npos) << all;
}

TEST_F(AdSdkTest, ScenarioCommandRejectsBadInputWithAClearMessage) {
    // One row for each way to get a command wrong: nothing at all, a missing or unknown word, a
    // number out of range or not a number, and an unknown error code or command.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"fill"},
        {"fill", "some"},
        {"fill", "1.5"},
        {"fail", "-1"},
        {"fail", "two"},
        {"fail", "1", "NoSuchCode"},
        {"reward", "maybe"},
        {"latency", "-0.5"},
        {"latency", "fast"},
        {"click", "interstitial"},
        {"seed", "x"},
        {"dance"},
    };
    for (const auto& args : bad) {
        auto result = Ads(args);
        EXPECT_FALSE(result.ok()) << (args.empty() ? "(none)" : args[0]);
        // rfind with position 0 looks only at the start, so the message must begin with "ads: ",
        // which tells a script's reader which command complained.
        EXPECT_EQ(result.error().rfind("ads: ", 0), 0u) << result.error();
    }
    // Valid values close to the refused ones are accepted, and each is read back to show that it
    // reached the settings.
    EXPECT_TRUE(Ads({"fill", "0.25"}).ok());
    EXPECT_FLOAT_EQ(sdk.settings().fillRate, 0.25f);
    EXPECT_TRUE(Ads({"latency", "1.5"}).ok());
    EXPECT_FLOAT_EQ(sdk.settings().loadLatency, 1.5f);
    EXPECT_TRUE(Ads({"fail", "3"}).ok());
    EXPECT_EQ(sdk.pendingLoadFailures(), 3);
}

}  // namespace
