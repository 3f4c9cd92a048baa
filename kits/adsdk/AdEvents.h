// The events of each ad format, as the SDK raises them (every event names its ad unit).
#pragma once

#include <string>

#include "kits/adsdk/AdEvent.h"
#include "kits/adsdk/AdTypes.h"

namespace adsdk {

// Interstitial, rewarded and rewarded interstitial. The reward event is raised only by the
// two rewarded formats.
struct FullScreenAdEvents {
    AdEvent<std::string, AdInfo> OnAdLoadedEvent;
    AdEvent<std::string, ErrorInfo> OnAdLoadFailedEvent;
    AdEvent<std::string, AdInfo> OnAdDisplayedEvent;
    AdEvent<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    AdEvent<std::string, AdInfo> OnAdClickedEvent;
    AdEvent<std::string, AdInfo> OnAdHiddenEvent;
    AdEvent<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
    AdEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};

// Banner and MREC views.
struct AdViewEvents {
    AdEvent<std::string, AdInfo> OnAdLoadedEvent;
    AdEvent<std::string, ErrorInfo> OnAdLoadFailedEvent;
    AdEvent<std::string, AdInfo> OnAdClickedEvent;
    AdEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};

}  // namespace adsdk
