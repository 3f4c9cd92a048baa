/*
 * Answers how the internet can be reached by asking three sources in turn: an override, then the
 * configured mode, then the machine's own interfaces. The "net" scenario command and outside
 * callers write the same override slot through SetReachabilityOverride, and an override wins until
 * it is cleared. The interfaces are looked at only in "auto" mode, and afresh on each such call.
 */
#include "engine/device/Reachability.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/DeviceSettings.h"
#include "engine/harness/ScenarioCommands.h"

namespace engine::device {
namespace {

// Built on first use, so it is ready even if another file's static initialiser sets it.
std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}

// Any interface but the loopback that is up counts as a local network.
NetworkReachability LookAtTheMachine() {
    // With an error code, a directory that cannot be opened gives an empty loop and so None, not
    // an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string word;
        if (state >> word && word == "up") return NetworkReachability::Wifi;
    }
    return NetworkReachability::None;
}

const bool kNetCommand =
    RegisterScenarioCommand("net", [](const ScenarioArgs& args) -> Result<void> {
        if (args.size() == 1 && args[0] == "online") {
            SetReachabilityOverride(NetworkReachability::Wifi);
            return {};
        }
        if (args.size() == 1 && args[0] == "offline") {
            SetReachabilityOverride(NetworkReachability::None);
            return {};
        }
        return Error{"net: expected \"online\" or \"offline\""};
    });

}  // namespace

void SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    Override() = reachability;
}

NetworkReachability Reachability() {
    if (Override()) return *Override();
    const std::string& setting = DeviceSettings::ReachabilityMode();
    if (setting == "none") return NetworkReachability::None;
    if (setting == "carrier") return NetworkReachability::Carrier;
    if (setting == "wifi") return NetworkReachability::Wifi;
    if (setting == "auto") return LookAtTheMachine();
    // Remembers the last bad value, so repeated calls log it once; a different bad value is logged
    // again.
    static std::string reported;
    if (reported != setting) {
        reported = setting;
        LogError(fmt::format(
            "device reachability \"{}\" is not none, carrier, wifi or auto; using wifi", setting));
    }
    return NetworkReachability::Wifi;
}

}  // namespace engine::device
