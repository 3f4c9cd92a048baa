// The ad service driven by a scenario script, the way bug reports and whole-game tests do.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/Scenario.h"
#include "tests/game/ads/AdServiceFixture.h"
#include "tests/support/ScenarioFixture.h"

namespace {

// Drives the ad service through scenario text, so the script parser, the calls by name, the
// simulated ad network and the state dump are exercised together. Run hands a script to a runner
// built on the fixture's world; the tests then read the outcome from the log, the reward calls and
// the dumped JSON, or from the error returned. The runner steps with the same kFrame as the
// fixture, so script seconds convert to frames at 0.05 s each.
class AdScenarioTest : public ::testing::Test, public ads_testing::AdServiceFixture {
protected:
    engine::Result<void> Run(const std::string& text) {
        return runner.RunText(text, "ads.scenario");
    }
    // Base classes are constructed before members, so the fixture's world already exists when the
    // runner takes it.
    runner::ScenarioRunner runner{world.world(), kFrame};
};

TEST_F(AdScenarioTest, ScriptStartsTheServiceWatchesAnAdAndDumpsWithoutTheKey) {
    service->SdkKey = "account_key_kept_out_of_dumps";
    AddListener("Screen");
    const std::string dump = testing_support::DumpPath("ads");
    // The fill is switched off before the close because closing requests the next ad, and that
    // request is the one that must fail. From the close to the dump only 0.5 + 1 = 1.5 s pass,
    // short of the 2 s first retry, so the dump catches exactly one failure.
    auto done =
        Run("call \"QuorvaneSDK\" QuorvaneSDK.InitializeAds\n"
            "seconds 0.5\n"
            "call \"QuorvaneSDK\" QuorvaneSDK.ShowRewardedAd\n"
            "frames 2\n"
            "ads fill none             # the next ad finds no fill\n"
            "ads close                 # closed early: no reward\n"
            "seconds 0.5\n"
            "call \"QuorvaneSDK\" QuorvaneSDK.ShowRewardedAd\n"
            "seconds 1                 # less than the first retry delay\n"
            "dump " +
            dump + "\n");
    ASSERT_TRUE(done) << done.error();
    EXPECT_TRUE(rewardCalls.empty());
    EXPECT_EQ(Count("Rewarded ad dismissed"), 1);
    EXPECT_EQ(Count("Rewarded ad failed to load with error code: NoFill"), 1);
    EXPECT_EQ(Count("Rewarded Ad not ready..."), 1);

    std::ifstream in(dump);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("account_key_kept_out_of_dumps"), std::string::npos);
    const nlohmann::json state = nlohmann::json::parse(text);
    // Relies on the service's object being listed first; the fixture creates it before the test
    // adds Screen.
    const auto& fields = state["objects"][0]["components"]["QuorvaneSDK"];
    EXPECT_EQ(fields["RewardedAdUnitId"], service->RewardedAdUnitId);
    EXPECT_EQ(fields["rewardedRetryAttempt"], 1);
    EXPECT_FALSE(fields.contains("SdkKey"));
    const auto& ads = state["ads"];
    EXPECT_EQ(ads["sdkKeySet"], true);
    EXPECT_EQ(ads["fillRate"], 0.0);
    EXPECT_TRUE(ads["showing"].is_null());
    // Without this flag a dump that lists no rewarded unit would skip each check in the loop and
    // still pass.
    bool rewardedListed = false;
    for (const auto& unit : ads["units"]) {
        if (unit["format"] != "REWARDED") continue;
        rewardedListed = true;
        EXPECT_EQ(unit["state"], "failed");
        EXPECT_EQ(unit["lastError"], "NoFill");
    }
    EXPECT_TRUE(rewardedListed);
}

TEST_F(AdScenarioTest, BadAdsLineStopsTheRunNamingIt) {
    auto done = Run("frames 1\nads fill half\n");
    ASSERT_FALSE(done);
    EXPECT_NE(done.error().find("ads.scenario"), std::string::npos) << done.error();
    // Neither the script name nor the bad line contains a 2, so the digit has to come from the
    // line number.
    EXPECT_NE(done.error().find("2"), std::string::npos) << done.error();
    EXPECT_NE(done.error().find("fill"), std::string::npos) << done.error();
}

}  // namespace
