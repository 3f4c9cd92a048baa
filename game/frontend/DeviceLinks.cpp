/*
 * Thin forwards to the engine's device layer that keep no state, so callers of these functions
 * need not include the engine's device headers themselves.
 */
#include "game/frontend/DeviceLinks.h"

#include "engine/device/AddressOpener.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"

namespace game {

void OpenLink(std::string_view address) {
    engine::device::OpenAddress(address);
}

bool InternetReachable() {
    return engine::device::Reachability() != engine::device::NetworkReachability::None;
}

void QuitGame() {
    engine::device::Quit();
}

void KeepScreenAwake() {
    engine::device::SetKeepScreenAwake(true);
}

}  // namespace game
