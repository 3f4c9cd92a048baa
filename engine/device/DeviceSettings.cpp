#include "engine/device/DeviceSettings.h"

namespace engine::device {

DeviceSettings& DeviceSettings::Defaults() {
    static DeviceSettings settings;
    return settings;
}

}  // namespace engine::device
