/*
 * Copies the main camera's position and rotation onto its own object at each update; while there
 * is no main camera the object keeps its last pose.
 */
#include "game/run/FollowMainCamera.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

namespace game {

IRONWAY_COMPONENT(FollowMainCamera) {}

void FollowMainCamera::Update() {
    if (engine::Camera* camera = engine::Camera::main()) {
        transform().SetPositionAndRotation(camera->transform().position(),
                                           camera->transform().rotation());
    }
}

}  // namespace game
