/*
 * Hands its object to the world from Awake; it has no fields.
 */
#include "game/ads/DontDestroyOnLoad.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

IRONWAY_COMPONENT(DontDestroyOnLoad) {}

void DontDestroyOnLoad::Awake() {
    world().DontDestroyOnLoad(&gameObject());
}

}  // namespace game
