// One ad unit of the network as the mediation debugger lists it: its format, state and counts.
#pragma once

#include <cstdint>
#include <string>

#include "kits/adsdk/AdTypes.h"

namespace adsdk {

enum class AdUnitState { NotLoaded, Loading, Ready, Showing, Failed };
const char* AdUnitStateName(AdUnitState state);

struct AdUnit {
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    AdUnitState state = AdUnitState::NotLoaded;
    int loads = 0;
    int fills = 0;
    int failures = 0;
    int impressions = 0;
    bool hasError = false;
    ErrorCode lastError = ErrorCode::Unspecified;
    // Banner and MREC only.
    bool created = false;
    bool visible = false;
    AdViewPosition position = AdViewPosition::TopCenter;
    AdColor background;
    double nextRefresh = -1.0;
    // Bumped by every new request, so a stale queued outcome is dropped.
    uint64_t generation = 0;
};

}  // namespace adsdk
