#include "game/frontend/DeviceLinks.h"

#include <string>

#include "engine/core/Log.h"

// The device module comes with the engine's services; a build without it opens nothing and
// counts as online.
#if __has_include("engine/device/AddressOpener.h")
#include "engine/device/AddressOpener.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"
#define IRONWAY_FRONTEND_DEVICE 1
#else
#define IRONWAY_FRONTEND_DEVICE 0
#endif

namespace game {

#if IRONWAY_FRONTEND_DEVICE
void OpenLink(std::string_view address) { engine::device::OpenAddress(address); }

bool InternetReachable() {
    return engine::device::Reachability() != engine::device::NetworkReachability::None;
}

void QuitGame() { engine::device::Quit(); }

void KeepScreenAwake() { engine::device::SetKeepScreenAwake(true); }
#else
void OpenLink(std::string_view address) {
    engine::Log("device: no address opener in this build; not opening " + std::string(address));
}
bool InternetReachable() { return true; }
void QuitGame() { engine::Log("device: no quit in this build"); }
void KeepScreenAwake() {}
#endif

bool DeviceServicesAvailable() { return IRONWAY_FRONTEND_DEVICE; }

}  // namespace game
