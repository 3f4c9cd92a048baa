/*
 * Declares the ad network's settings with their names, defaults and help texts, and turns their
 * current values into one checked struct. The defaults come from a default-constructed
 * AdNetworkSettings, so the header stays the one place to change them. Loading sends numbers
 * through a range check and error codes through a name lookup; either one logs a bad value and
 * falls back, so loading itself does not fail.
 */
#include "kits/adsdk/AdNetworkSettings.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/settings/Setting.h"

namespace adsdk {
namespace {

// Stays above the settings, which read it while they are constructed; objects in one source file
// are initialised in order of definition.
const AdNetworkSettings kDefaults;

const engine::Setting<double> kFillRate{"ads.network.fillRate", kDefaults.fillRate,
                                        "share of ad loads the local ad network fills, 0 to 1"};
const engine::Setting<double> kLoadLatency{"ads.network.loadLatency", kDefaults.loadLatency,
                                           "real seconds from an ad load to its answer"};
const engine::Setting<double> kInitializeLatency{
    "ads.network.initializeLatency", kDefaults.initializeLatency,
    "real seconds from starting the ad network to its initialised event"};
// Error codes are stored by name, so the default is turned into text here and CodeOf turns the
// setting back into a code.
const engine::Setting<std::string> kNoFillCode{"ads.network.noFillCode",
                                               ErrorCodeName(kDefaults.noFillCode),
                                               "error code of a load that finds no ad"};
const engine::Setting<std::string> kFailureCode{
    "ads.network.failureCode", ErrorCodeName(kDefaults.forcedFailureCode),
    "error code of the loads a scenario fails on purpose (ads fail N)"};
const engine::Setting<double> kFullScreenAdSeconds{
    "ads.network.fullScreenAdSeconds", kDefaults.fullScreenAdSeconds,
    "real seconds a full-screen ad runs; a rewarded one earns its reward at the end"};
const engine::Setting<bool> kGrantRewards{
    "ads.network.grantRewards", kDefaults.grantRewards,
    "whether a rewarded ad watched to its end grants its reward"};
const engine::Setting<double> kViewRefreshSeconds{
    "ads.network.viewRefreshSeconds", kDefaults.viewRefreshSeconds,
    "real seconds between two ads of a banner or MREC on screen"};
const engine::Setting<int> kSeed{"ads.network.seed", static_cast<int>(kDefaults.seed),
                                 "seed of the ad network's own draws (fill, revenue)"};

// A value outside its range keeps the default, with a line naming the setting.
double InRange(const engine::Setting<double>& setting, double min, double max) {
    const double value = setting.value();
    // Both bounds are allowed, while NaN and infinity are refused. A fill rate of 1.5 against 0 to
    // 1 is logged and the default 1.0 is used.
    if (std::isfinite(value) && value >= min && value <= max) return value;
    engine::LogError(
        fmt::format("settings: \"{}\" must be between {} and {}; keeping its default {}",
                    setting.name(), min, max, setting.defaultValue()));
    return setting.defaultValue();
}

ErrorCode CodeOf(const engine::Setting<std::string>& setting, ErrorCode fallback) {
    // An unknown name, an empty one included unless the lookup accepts it, ends in the fallback.
    if (auto code = ErrorCodeFromName(setting.value())) return *code;
    engine::LogError(fmt::format("settings: \"{}\" names no error code (\"{}\"); keeping {}",
                                 setting.name(), setting.value(), ErrorCodeName(fallback)));
    return fallback;
}

}  // namespace

AdNetworkSettings LoadAdNetworkSettings() {
    // One hour, the upper limit for every duration below.
    constexpr double kLongest = 3600.0;
    AdNetworkSettings s;
    s.fillRate = InRange(kFillRate, 0.0, 1.0);
    s.loadLatency = InRange(kLoadLatency, 0.0, kLongest);
    s.initializeLatency = InRange(kInitializeLatency, 0.0, kLongest);
    s.noFillCode = CodeOf(kNoFillCode, kDefaults.noFillCode);
    s.forcedFailureCode = CodeOf(kFailureCode, kDefaults.forcedFailureCode);
    s.fullScreenAdSeconds = InRange(kFullScreenAdSeconds, 0.0, kLongest);
    s.grantRewards = kGrantRewards.value();
    // The lower limit is 1 here, not 0, so a setting cannot ask for ads with no pause between
    // them.
    s.viewRefreshSeconds = InRange(kViewRefreshSeconds, 1.0, kLongest);
    // The step through 32 bits stops a negative seed from being sign-extended: -1 becomes
    // 4294967295, not the largest 64-bit value.
    s.seed = static_cast<uint64_t>(static_cast<uint32_t>(kSeed.value()));
    return s;
}

}  // namespace adsdk
