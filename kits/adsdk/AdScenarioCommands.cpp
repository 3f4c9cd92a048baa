// The scenario language's "ads" command: drives the local ad network from a script.
//   ads fill all | none | RATE       share of loads that find an ad
//   ads fail N [CODE]                the next N loads fail (CODE: an error code name)
//   ads displayfail N                the next N shows fail to display
//   ads reward on | off              whether a rewarded ad run to its end grants its reward
//   ads latency S                    real seconds from a load to its answer
//   ads length S                     real seconds a full-screen ad runs
//   ads close | ads click            close or tap the full-screen ad on screen
//   ads click banner | mrec          tap the banner or MREC
//   ads debugger on | off            open or close the mediation debugger
//   ads seed N                       reseed the network's draws
#include <charconv>
#include <string>

#include "engine/harness/ScenarioCommands.h"
#include "kits/adsdk/AdSdk.h"

namespace adsdk {
namespace {

using engine::Error;
using engine::Result;
using engine::ScenarioArgs;

Error Usage(const std::string& what) {
    return Error{"ads: " + what};
}

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

Result<void> OnOff(const ScenarioArgs& args, bool& out) {
    if (args.size() == 2 && args[1] == "on")
        out = true;
    else if (args.size() == 2 && args[1] == "off")
        out = false;
    else
        return Usage("expected '" + args[0] + " on' or '" + args[0] + " off'");
    return {};
}

Result<void> NonNegative(const ScenarioArgs& args, double& out) {
    double value = 0.0;
    if (args.size() != 2 || !ParseNumber(args[1], value) || value < 0.0f) {
        return Usage("expected '" + args[0] + " SECONDS' with SECONDS a number of at least 0");
    }
    out = value;
    return {};
}

Result<void> RunAds(const ScenarioArgs& args) {
    AdSdk* sdk = AdSdk::current();
    if (!sdk) return Usage("no world is running");
    if (args.empty())
        return Usage(
            "expected a sub-command (fill, fail, displayfail, reward, latency, length, close, "
            "click, debugger, seed)");
    const std::string& what = args[0];
    AdNetworkSettings& settings = sdk->settings();

    if (what == "fill") {
        double rate = 0.0;
        if (args.size() == 2 && args[1] == "all")
            rate = 1.0;
        else if (args.size() == 2 && args[1] == "none")
            rate = 0.0;
        else if (args.size() != 2 || !ParseNumber(args[1], rate) || rate < 0.0 || rate > 1.0) {
            return Usage(
                "expected 'fill all', 'fill none' or 'fill RATE' with RATE between 0 and 1");
        }
        settings.fillRate = rate;
        return {};
    }
    if (what == "fail" || what == "displayfail") {
        long long count = 0;
        if (args.size() < 2 || !ParseInt(args[1], count) || count < 0 || count > 1000000) {
            return Usage("expected '" + what + " N' with N a whole number of at least 0");
        }
        if (what == "displayfail") {
            if (args.size() != 2) return Usage("expected 'displayfail N'");
            sdk->FailNextDisplays(static_cast<int>(count));
            return {};
        }
        ErrorCode code = settings.forcedFailureCode;
        if (args.size() == 3) {
            auto named = ErrorCodeFromName(args[2]);
            if (!named) return Usage("unknown error code '" + args[2] + "'");
            code = *named;
        } else if (args.size() > 3) {
            return Usage("expected 'fail N [CODE]'");
        }
        sdk->FailNextLoads(static_cast<int>(count), code);
        return {};
    }
    if (what == "reward") return OnOff(args, settings.grantRewards);
    if (what == "latency") return NonNegative(args, settings.loadLatency);
    if (what == "length") return NonNegative(args, settings.fullScreenAdSeconds);
    if (what == "close") {
        if (args.size() != 1) return Usage("expected 'close'");
        if (!sdk->CloseShowingAd()) return Usage("close: no full-screen ad is showing");
        return {};
    }
    if (what == "click") {
        if (args.size() == 1) {
            if (!sdk->ClickShowingAd()) return Usage("click: no full-screen ad is showing");
            return {};
        }
        if (args.size() == 2 && (args[1] == "banner" || args[1] == "mrec")) {
            AdFormat format = args[1] == "banner" ? AdFormat::Banner : AdFormat::MRec;
            if (!sdk->ClickView(format)) return Usage("click: no " + args[1] + " ad is on screen");
            return {};
        }
        return Usage("expected 'click', 'click banner' or 'click mrec'");
    }
    if (what == "debugger") {
        bool open = false;
        if (auto r = OnOff(args, open); !r) return r;
        if (open)
            sdk->ShowMediationDebugger();
        else
            sdk->HideMediationDebugger();
        return {};
    }
    if (what == "seed") {
        long long seed = 0;
        if (args.size() != 2 || !ParseInt(args[1], seed) || seed < 0) {
            return Usage("expected 'seed N' with N a whole number of at least 0");
        }
        sdk->Seed(static_cast<uint64_t>(seed));
        return {};
    }
    return Usage("unknown sub-command '" + what + "'");
}

const bool kAdsCommand = engine::RegisterScenarioCommand("ads", RunAds);

}  // namespace
}  // namespace adsdk
