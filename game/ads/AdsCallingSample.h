// The ads test screen: a button per ad operation, and a label that shows when a rewarded
// ad's reward arrived.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class AdsCallingSample : public engine::Component {
public:
    engine::Ref<engine::Text> RewardText;

    void OnEnable() override;
    void OnDisable() override;

    void RewardedAdReward();

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowMRec();
    void HideMRec();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
};

}  // namespace game
