/*
 * Registers the health regeneration switch, the component's single field, by name.
 */
#include "kits/fpskit/FpsPlayer.h"

#include "engine/core/Registry.h"

namespace fpskit {

IRONWAY_COMPONENT(FpsPlayer) { r.field("regenerateHealth", &FpsPlayer::regenerateHealth); }

}  // namespace fpskit
