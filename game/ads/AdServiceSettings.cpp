/*
 * Declares one setting for each ad service value and gathers them into an AdServiceSettings. The
 * defaults come from the struct's own member initialisers, so they are written once, in the
 * header. The returned struct is a snapshot: a setting changed later reaches only those who load
 * again.
 */
#include "game/ads/AdServiceSettings.h"

#include "engine/settings/Setting.h"

namespace game {
namespace {

// Must stay above the settings: constants in one file are initialised from top to bottom, and
// those below read its members.
const AdServiceSettings kDefaults;

const engine::Setting<std::string> kSdkKey{
    "ads.sdkKey", kDefaults.sdkKey,
    "the game's account key with the ad network; secret: never logged, dumped or shown"};
const engine::Setting<std::string> kInterstitial{
    "ads.interstitialAdUnitId", kDefaults.interstitialAdUnitId, "ad unit of the interstitial"};
const engine::Setting<std::string> kRewarded{"ads.rewardedAdUnitId", kDefaults.rewardedAdUnitId,
                                             "ad unit of the rewarded ad"};
const engine::Setting<std::string> kRewardedInterstitial{"ads.rewardedInterstitialAdUnitId",
                                                         kDefaults.rewardedInterstitialAdUnitId,
                                                         "ad unit of the rewarded interstitial"};
const engine::Setting<std::string> kBanner{"ads.bannerAdUnitId", kDefaults.bannerAdUnitId,
                                           "ad unit of the banner"};
const engine::Setting<std::string> kMRec{"ads.mrecAdUnitId", kDefaults.mrecAdUnitId,
                                         "ad unit of the medium rectangle (MREC)"};

}  // namespace

AdServiceSettings LoadAdServiceSettings() {
    AdServiceSettings s;
    s.sdkKey = kSdkKey.value();
    s.interstitialAdUnitId = kInterstitial.value();
    s.rewardedAdUnitId = kRewarded.value();
    s.rewardedInterstitialAdUnitId = kRewardedInterstitial.value();
    s.bannerAdUnitId = kBanner.value();
    s.mrecAdUnitId = kMRec.value();
    return s;
}

}  // namespace game
