#include "game/frontend/RewardedAdOffer.h"

#include "engine/core/Registry.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/frontend/AdService.h"

namespace game {

IRONWAY_COMPONENT(RewardedAdOffer) {
    r.field("onRewarded", &RewardedAdOffer::onRewarded);
    r.method("Watch", &RewardedAdOffer::Watch);
    r.method("Rewarded", &RewardedAdOffer::Rewarded);
}

void RewardedAdOffer::Start() {
    if (QuorvaneSDK::Instance) {
        QuorvaneSDK::Instance->OnRewardedAdReward.AddListener(this, &RewardedAdOffer::Rewarded);
        mSubscribed = true;
    }
}

void RewardedAdOffer::OnDestroy() {
    if (mSubscribed && QuorvaneSDK::Instance) {
        QuorvaneSDK::Instance->OnRewardedAdReward.RemoveListener(this, &RewardedAdOffer::Rewarded);
    }
}

void RewardedAdOffer::Watch() {
    QuorvaneSDK* ads = AdServiceFor("RewardedAdOffer");
    if (!ads) return;
    mWaiting = true;
    ads->ShowRewardedAd();
}

void RewardedAdOffer::Rewarded() {
    if (!mWaiting) return;
    mWaiting = false;
    onRewarded.Invoke();
}

}  // namespace game
