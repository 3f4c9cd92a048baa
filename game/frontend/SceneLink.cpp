/*
 * Loads the scene named in the component's field when Open is called.
 */
#include "game/frontend/SceneLink.h"

#include "engine/core/Registry.h"
#include "game/core/SceneTable.h"

namespace game {

IRONWAY_COMPONENT(SceneLink) {
    r.field("scene", &SceneLink::scene);
    r.method("Open", &SceneLink::Open);
}

void SceneLink::Open() {
    scenes::Load(scene);
}

}  // namespace game
