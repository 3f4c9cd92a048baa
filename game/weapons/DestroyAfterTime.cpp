#include "game/weapons/DestroyAfterTime.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

IRONWAY_COMPONENT(DestroyAfterTime) {
    r.field("timer", &DestroyAfterTime::timer);
    r.method("Destroy", &DestroyAfterTime::Destroy);
}

// Awake runs when the object is first active: at the scene's start, or right after a spawn.
void DestroyAfterTime::Awake() {
    Invoke("Destroy", timer);
}

void DestroyAfterTime::Destroy() {
    engine::Destroy(&gameObject());
}

}  // namespace game
