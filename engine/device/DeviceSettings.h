// The declared settings of the device services (listed in docs/settings.md).
#pragma once

#include <string>
#include <vector>

#include "engine/settings/Setting.h"

namespace engine::device {

// The program that opens addresses in the browser or the store; run directly, never through
// a shell, with the address as its only argument.
extern const Setting<std::string> kOpenerSetting;
// Schemes an address may have (lower case): the web and the store's own.
extern const Setting<std::vector<std::string>> kAllowedSchemesSetting;
extern const Setting<int> kMaxAddressLengthSetting;
// "none", "carrier", "wifi", or "auto" (a look at the machine's network interfaces).
extern const Setting<std::string> kReachabilitySetting;

}  // namespace engine::device
