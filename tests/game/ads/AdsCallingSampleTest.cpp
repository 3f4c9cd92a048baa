// The ads test screen: listens while enabled, shows the reward, forwards its buttons.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsCallingSample.h"
#include "tests/game/ads/AdServiceFixture.h"

using game::AdsCallingSample;

namespace {

// Puts the ads screen in front of a started service and checks it through its label, the log and
// the service's listener count. The constructor starts the ads first, then slows time and adds the
// screen, so that each test begins with ads loaded and a screen that was enabled under a nearly
// stopped clock. The time scale is global, so the destructor sets it back to 1 for the tests that
// follow.
class AdsCallingSampleTest : public ::testing::Test, public ads_testing::AdServiceFixture {
protected:
    AdsCallingSampleTest() {
        StartAds();
        engine::Time::SetTimeScale(0.001f);  // a paused screen opened it
        label = world.CreateWith<engine::Text>("RewardText");
        sample = world.Create("AdsPanel")->AddComponent<AdsCallingSample>();
        sample->RewardText = label;
    }
    ~AdsCallingSampleTest() override { engine::Time::SetTimeScale(1.0f); }

    engine::Text* label = nullptr;
    AdsCallingSample* sample = nullptr;
};

TEST_F(AdsCallingSampleTest, EnabledItListensAndShowsTheRewardDisabledItStops) {
    // The constructor left the scale at 0.001; enabling the screen is what brought it back to 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    label->text = "old";
    sample->ShowRewardedAd();
    // The old text is cleared as soon as the ad is requested, before a frame runs, so a reward
    // text seen later belongs to this ad.
    EXPECT_EQ(label->text, "");
    RunUntilNoAdShows();
    EXPECT_EQ(label->text, "Rewarded ad reward callback");
    EXPECT_EQ(Count("Rewarded ad reward callback"), 1);

    sample->gameObject().SetActive(false);
    EXPECT_EQ(service->OnRewardedAdReward.listenerCount(), 0u);
    // Emptied by hand so that a write from the disabled screen would show; the log count staying
    // at 1 confirms that its callback did not run.
    label->text = "";
    service->ShowRewardedAd();
    RunUntilNoAdShows();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(Count("Rewarded ad reward callback"), 1);
}

struct ButtonCase {
    void (AdsCallingSample::*button)();
    const char* line;
};

TEST_F(AdsCallingSampleTest, ButtonsForwardToTheService) {
    const ButtonCase cases[] = {
        {&AdsCallingSample::ShowBanner, "Show Banner..."},
        {&AdsCallingSample::HideBanner, "Hide Banner..."},
        {&AdsCallingSample::ShowMRec, "Show MREC..."},
        {&AdsCallingSample::HideMRec, "Hide MREC..."},
        {&AdsCallingSample::ShowInterstitial, "Showing Interstitial..."},
        {&AdsCallingSample::ShowRewardedInterstitialAd, "Showing Rewarded Interstitial..."},
    };
    for (const ButtonCase& c : cases) {
        MarkLog();
        AdsCallingSample* screen = sample;
        (screen->*c.button)();
        ASSERT_FALSE(Texts().empty()) << c.line;
        // Only the first line is compared, because showing an ad can log more as frames pass.
        EXPECT_EQ(Texts().front(), c.line);
        // A full-screen ad has to be gone before the next button is tried; for the banner and MREC
        // buttons this just runs two frames.
        RunUntilNoAdShows();
    }
}

TEST_F(AdsCallingSampleTest, SceneBoundCallsRunBeforeCodeListeners) {
    // Disabling the screen removes its own listener, so the label can only be filled through the
    // bound call.
    sample->gameObject().SetActive(false);
    engine::PersistentCall bound;
    bound.target = &sample->gameObject();
    bound.method = "AdsCallingSample.RewardedAdReward";
    service->OnRewardedAdReward.persistentCalls().push_back(bound);
    AddListener("Screen");
    service->ShowRewardedAd();
    RunUntilNoAdShows();
    EXPECT_EQ(label->text, "Rewarded ad reward callback");
    const auto texts = Texts();
    const auto callback = std::find(texts.begin(), texts.end(), "Rewarded ad reward callback");
    const auto received = std::find(texts.begin(), texts.end(), "Rewarded ad received reward");
    // If the callback line were missing, its iterator would be the end of the list and the
    // comparison would fail.
    EXPECT_LT(callback, received);
    EXPECT_EQ(rewardCalls.size(), 1u);
}

}  // namespace
