#include "game/frontend/RewardedAdOffer.h"

#include "engine/core/Registry.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/frontend/AdService.h"
#include "kits/adsdk/AdSdk.h"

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
    // The offer's ad ends with its reward first, then its close; a close or a failed display
    // without the reward disarms the offer, so a later ad of another screen pays nothing here.
    if (adsdk::AdSdk* sdk = adsdk::AdSdk::current()) {
        sdk->Rewarded.OnAdHiddenEvent.Subscribe(
            this, [this](const std::string&, const adsdk::AdInfo&) { mWaiting = false; });
        sdk->Rewarded.OnAdDisplayFailedEvent.Subscribe(
            this, [this](const std::string&, const adsdk::ErrorInfo&, const adsdk::AdInfo&) {
                mWaiting = false;
            });
    }
}

void RewardedAdOffer::OnDestroy() {
    if (mSubscribed && QuorvaneSDK::Instance) {
        QuorvaneSDK::Instance->OnRewardedAdReward.RemoveListener(this, &RewardedAdOffer::Rewarded);
    }
}

void RewardedAdOffer::Watch() {
    QuorvaneSDK* ads = AdServiceFor(*this);
    if (!ads) return;
    ads->ShowRewardedAd();
    // Armed only when the offer's ad is on screen now; an ad that was not ready earns nothing.
    adsdk::AdSdk* sdk = adsdk::AdSdk::current();
    mWaiting = sdk && sdk->showingAd() && sdk->showingAd()->format == adsdk::AdFormat::Rewarded;
}

void RewardedAdOffer::Rewarded() {
    if (!mWaiting) return;
    mWaiting = false;
    onRewarded.Invoke();
}

}  // namespace game
