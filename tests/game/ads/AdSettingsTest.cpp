// The ad service's account and units, and the ad network's behaviour, come from the settings
// file; values out of range keep their defaults with a line naming the setting.
#include <gtest/gtest.h>

#include "engine/settings/Settings.h"
#include "game/ads/QuorvaneSDK.h"
#include "kits/adsdk/AdSdk.h"
#include "tests/support/TestWorld.h"

namespace {

// Loads a settings text with good and bad values, builds a world with the ad service, and checks
// what the service and the ad network took from it. The text has to be loaded before the world is
// created, and the log position is noted in between so that complaints made during creation are
// counted. The settings are reset before the checks, which therefore read the values the service
// and the network already hold.
TEST(AdSettings, TheFileSetsTheAccountUnitsAndNetworkAndBadValuesKeepDefaults) {
    auto loaded = engine::Settings::LoadText(R"({
        "ads": {"sdkKey": "account_key_from_the_file", "rewardedAdUnitId": "rewarded-from-file",
                "network": {"fillRate": 2.0, "noFillCode": "Bogus", "loadLatency": 1.5,
                            "grantRewards": false}}
    })",
                                             "ads-settings.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const size_t firstLine = engine::LogLines().size();
    testing_support::TestWorld world;
    auto* service = world.CreateWith<game::QuorvaneSDK>("QuorvaneSDK");
    const adsdk::AdNetworkSettings& network = world.world().system<adsdk::AdSdk>()->settings();
    engine::Settings::ResetToDefaults();

    EXPECT_EQ(service->SdkKey, "account_key_from_the_file");
    EXPECT_EQ(service->RewardedAdUnitId, "rewarded-from-file");
    // The text doesn't mention this unit, so it shows that a partial file leaves the other units
    // at their defaults.
    EXPECT_EQ(service->InterstitialAdUnitId, "ironway-interstitial");
    EXPECT_DOUBLE_EQ(network.loadLatency, 1.5);
    EXPECT_FALSE(network.grantRewards);
    EXPECT_DOUBLE_EQ(network.fillRate, 1.0);
    EXPECT_EQ(network.noFillCode, adsdk::ErrorCode::NoFill);
    int named = 0;
    for (size_t i = firstLine; i < engine::LogLines().size(); ++i) {
        const std::string& line = engine::LogLines()[i].text;
        // The key must stay out of each line logged since the world was built, including those
        // that complain about settings.
        EXPECT_EQ(line.find("account_key_from_the_file"), std::string::npos) << line;
        named += line.find("ads.network.fillRate") != std::string::npos;
        named += line.find("ads.network.noFillCode") != std::string::npos;
    }
    // Each match adds one, so 2 means one line for the fill rate of 2.0 and one for the unknown
    // code.
    EXPECT_EQ(named, 2);
}

}  // namespace
