// The ad service's account and ad units: settings of the game, never values in code.
#pragma once

#include <string>

namespace game {

struct AdServiceSettings {
    // The game's account with the ad network. Secret: never logged, dumped or shown.
    std::string sdkKey;
    std::string interstitialAdUnitId = "ironway-interstitial";
    std::string rewardedAdUnitId = "ironway-rewarded";
    std::string rewardedInterstitialAdUnitId = "ironway-rewarded-interstitial";
    std::string bannerAdUnitId = "ironway-banner";
    std::string mrecAdUnitId = "ironway-mrec";
};

// The settings file's values ("ads.*").
AdServiceSettings LoadAdServiceSettings();

}  // namespace game
