// Whether the internet can be reached, and how: from the settings, from a look at the
// machine's network, or as a scenario set it (`net online|offline`).
#pragma once

#include <optional>

namespace engine::device {

enum class NetworkReachability { None, Carrier, Wifi };

NetworkReachability Reachability();
// Overrides the settings until cleared (scenarios, tests); nullopt goes back to them.
void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

}  // namespace engine::device
