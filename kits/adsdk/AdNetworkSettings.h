// How the local ad network behaves: fill, latency, failures, ad length. Read from the
// settings file; scenario commands change them while a run goes on.
#pragma once

#include <cstdint>

#include "kits/adsdk/AdTypes.h"

namespace adsdk {

struct AdNetworkSettings {
    // Chance that a load finds an ad (1 = every load fills, 0 = none does).
    double fillRate = 1.0;
    // Real seconds from a load request to its loaded or load-failed event.
    double loadLatency = 0.5;
    // Real seconds from initialise to the initialised event.
    double initializeLatency = 0.2;
    // Code of a load that finds no ad, and of the loads failed on purpose ("ads fail N").
    ErrorCode noFillCode = ErrorCode::NoFill;
    ErrorCode forcedFailureCode = ErrorCode::NetworkError;
    // Real seconds a full-screen ad runs before it closes by itself; a rewarded one grants
    // its reward when it has run this long.
    double fullScreenAdSeconds = 5.0;
    // Whether a rewarded ad that runs to its end grants its reward.
    bool grantRewards = true;
    // Real seconds between two ads of a shown banner or MREC.
    double viewRefreshSeconds = 30.0;
    // Seeds the network's own draws, so a run repeats exactly without touching the game's.
    uint64_t seed = 1;
};

// The settings file's values ("ads.network.*"); a value out of range keeps its default.
AdNetworkSettings LoadAdNetworkSettings();

}  // namespace adsdk
