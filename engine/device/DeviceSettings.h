// Tunables of the device services, in one place so they can move to declared settings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::device {

struct DeviceSettings {
    // The program that opens addresses in the browser or the store; run directly, never
    // through a shell, with the address as its only argument.
    std::string opener = "xdg-open";
    // Schemes an address may have (lower case): the web and the store's own.
    std::vector<std::string> allowedSchemes = {"http", "https", "market"};
    size_t maxAddressLength = 2048;
    // "none", "carrier", "wifi", or "auto" (a look at the machine's network interfaces).
    std::string reachability = "wifi";

    static DeviceSettings& Defaults();
};

}  // namespace engine::device
