#include "engine/device/DeviceSettings.h"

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
