#include "kits/adsdk/AdNetworkSettings.h"

namespace adsdk {

AdNetworkSettings LoadAdNetworkSettings() {
    return AdNetworkSettings{};
}

}  // namespace adsdk
