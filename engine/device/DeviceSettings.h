// The settings of the device services: declared settings (listed in docs/settings.md), and
// overrides that code may set on top of them (tests point the opener at a stand-in). What
// opens addresses, and which schemes it may open, are fixed here rather than settings: a
// settings file that could name a program would be as powerful as code.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/settings/Setting.h"

namespace engine::device {

// The program that opens addresses in the browser or the store; run directly, never through
// a shell, with the address as its only argument.
constexpr const char* kPlatformOpener = "xdg-open";
// Schemes an address may have (lower case): the web and the store's own.
constexpr const char* kAllowedSchemes[] = {"http", "https", "market"};
extern const Setting<int> kMaxAddressLengthSetting;
// "none", "carrier", "wifi", or "auto" (a look at the machine's network interfaces).
extern const Setting<std::string> kReachabilitySetting;

// Overrides set in code (the test harness); an empty value (or 0) leaves the fixed value or
// the declared setting in force.
struct DeviceSettings {
    std::string opener;
    std::vector<std::string> allowedSchemes;
    size_t maxAddressLength = 0;
    std::string reachability;

    static DeviceSettings& Defaults();

    // What is in force: the override where one is set, else the declared setting.
    static const std::string& Opener();
    static const std::vector<std::string>& AllowedSchemes();
    static size_t MaxAddressLength();
    static const std::string& ReachabilityMode();
};

}  // namespace engine::device
