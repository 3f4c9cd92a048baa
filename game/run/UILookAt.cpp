/*
 * Turns the object in LateUpdate along the main camera's own forward and up, not toward its
 * position, so labels stay parallel to the screen.
 */
#include "game/run/UILookAt.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

namespace game {

IRONWAY_COMPONENT(UILookAt) {}

void UILookAt::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace game
