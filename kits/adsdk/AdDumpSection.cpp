// The "ads" section of the state dump: what the ad network holds, never the account key.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/harness/StateDump.h"
#include "kits/adsdk/AdSdk.h"

namespace adsdk {
namespace {

nlohmann::json DumpAds() {
    const AdSdk* sdk = AdSdk::current();
    // A null section means there is no SDK at all; an SDK without units gives an object with an
    // empty "units" array instead.
    if (!sdk) return nullptr;
    nlohmann::json units = nlohmann::json::array();
    for (const AdUnit& unit : sdk->units()) {
        // hasError decides whether lastError is written, so a unit without an error shows null and
        // not whatever code the field holds.
        nlohmann::json u = {
            {"format", AdFormatName(unit.format)},
            {"id", unit.id},
            {"state", AdUnitStateName(unit.state)},
            {"loads", unit.loads},
            {"fills", unit.fills},
            {"failures", unit.failures},
            {"impressions", unit.impressions},
            {"lastError", unit.hasError ? nlohmann::json(ErrorCodeName(unit.lastError))
                                        : nlohmann::json(nullptr)}};
        // Full-screen units leave these three keys out altogether, so a reader must test for them
        // before use.
        if (!IsFullScreen(unit.format)) {
            u["created"] = unit.created;
            u["visible"] = unit.visible;
            u["position"] = AdViewPositionName(unit.position);
        }
        units.push_back(std::move(u));
    }
    nlohmann::json showing = nullptr;
    if (const auto& ad = sdk->showingAd()) {
        // An end time that is not finite has no JSON number and becomes null. One already passed
        // is held at 0: endsAt 12.0 at time 12.3 gives 0, not -0.3.
        const double left = ad->endsAt - sdk->now();
        showing = {{"format", AdFormatName(ad->format)},
                   {"adUnitId", ad->adUnitId},
                   {"secondsLeft", std::isfinite(left) ? nlohmann::json(std::max(0.0, left))
                                                       : nlohmann::json(nullptr)}};
    }
    const AdNetworkSettings& s = sdk->settings();
    // The key appears only as a yes or no, which keeps its text out of the dump.
    return {{"initialized", sdk->isInitialized()},
            {"sdkKeySet", sdk->hasSdkKey()},
            {"hasUserConsent", sdk->hasUserConsent()},
            {"doNotSell", sdk->doNotSell()},
            {"isAgeRestrictedUser", sdk->isAgeRestrictedUser()},
            {"fillRate", s.fillRate},
            {"loadLatency", s.loadLatency},
            {"grantRewards", s.grantRewards},
            {"pendingLoadFailures", sdk->pendingLoadFailures()},
            {"mediationDebugger", sdk->mediationDebuggerShowing()},
            {"showing", showing},
            {"units", units}};
}

// Initialising this constant is what registers the section, before any dump can ask for it by
// name.
const bool kAdsSection = engine::RegisterDumpSection("ads", DumpAds);

}  // namespace
}  // namespace adsdk
