/*
 * Registers the player reference that LevelLoadFade::GetUp follows from the main camera.
 */
#include "kits/fpskit/CameraControl.h"

#include "engine/core/Registry.h"

namespace fpskit {

IRONWAY_COMPONENT(CameraControl) {
    r.field("playerObj", &CameraControl::playerObj);
}

}  // namespace fpskit
