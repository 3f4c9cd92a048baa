/*
 * Registers the component type with no fields or methods.
 */
#include "game/run/playerTrigger.h"

#include "engine/core/Registry.h"

namespace game {

IRONWAY_COMPONENT(playerTrigger) {}

}  // namespace game
