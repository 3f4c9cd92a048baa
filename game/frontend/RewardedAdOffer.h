// A free-coins button: watching the rewarded ad it offers runs `onRewarded` (bound in the
// scene to the screen's reward operation) when the ad service grants the reward.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace game {

class RewardedAdOffer : public engine::Component {
public:
    engine::UiEvent<> onRewarded;

    void Start() override;
    void OnDestroy() override;
    // Bound to the offer's button.
    void Watch();
    // The ad service's reward; counts only for an offer that asked for an ad.
    void Rewarded();

private:
    bool mSubscribed = false;
    bool mWaiting = false;
};

}  // namespace game
