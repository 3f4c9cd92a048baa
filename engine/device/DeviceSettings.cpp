/*
 * Resolves each device setting at the time of the call, from one shared set of overrides laid over
 * fixed values and declared settings. Nothing resolved is cached, so a changed override counts
 * from the next call.
 */
#include "engine/device/DeviceSettings.h"

#include <algorithm>
#include <iterator>

namespace engine::device {

const Setting<int> kMaxAddressLengthSetting{"device.maxAddressLength", 2048,
                                            "longest address that is opened, in characters"};
const Setting<std::string> kReachabilitySetting{
    "device.reachability", "wifi",
    "internet reachability the game sees: none, carrier, wifi, or auto (any network interface "
    "but the loopback that is up)"};

}  // namespace engine::device

namespace engine::device {

DeviceSettings& DeviceSettings::Defaults() {
    static DeviceSettings overrides;
    return overrides;
}

const std::string& DeviceSettings::Opener() {
    static const std::string platform = kPlatformOpener;
    const std::string& own = Defaults().opener;
    return own.empty() ? platform : own;
}

const std::vector<std::string>& DeviceSettings::AllowedSchemes() {
    static const std::vector<std::string> fixed(std::begin(kAllowedSchemes), std::end(kAllowedSchemes));
    // An override replaces the whole list rather than adding to it: setting only "https" drops the
    // other schemes.
    const auto& own = Defaults().allowedSchemes;
    return own.empty() ? fixed : own;
}

size_t DeviceSettings::MaxAddressLength() {
    size_t own = Defaults().maxAddressLength;
    // The clamp keeps a negative setting from turning into a huge size_t: -1 becomes 0, and
    // CheckAddress then refuses every address as too long.
    return own ? own : static_cast<size_t>(std::max(0, kMaxAddressLengthSetting.value()));
}

const std::string& DeviceSettings::ReachabilityMode() {
    const std::string& own = Defaults().reachability;
    return own.empty() ? kReachabilitySetting.value() : own;
}

}  // namespace engine::device
