#include "engine/device/DeviceSettings.h"

#include <algorithm>

namespace engine::device {

const Setting<std::string> kOpenerSetting{"device.opener", "xdg-open",
                                          "program that opens web and store addresses; run without "
                                          "a shell, the address its one argument"};
const Setting<std::vector<std::string>> kAllowedSchemesSetting{
    "device.allowedSchemes",
    {"http", "https", "market"},
    "schemes an opened address may have (lower case); any other is refused"};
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
    const std::string& own = Defaults().opener;
    return own.empty() ? kOpenerSetting.value() : own;
}

const std::vector<std::string>& DeviceSettings::AllowedSchemes() {
    const auto& own = Defaults().allowedSchemes;
    return own.empty() ? kAllowedSchemesSetting.value() : own;
}

size_t DeviceSettings::MaxAddressLength() {
    size_t own = Defaults().maxAddressLength;
    return own ? own : static_cast<size_t>(std::max(0, kMaxAddressLengthSetting.value()));
}

const std::string& DeviceSettings::ReachabilityMode() {
    const std::string& own = Defaults().reachability;
    return own.empty() ? kReachabilitySetting.value() : own;
}

}  // namespace engine::device
