/*
 * Copies the head anchor's position onto this object's transform at each update, leaving rotation
 * alone, and does nothing while no anchor is set.
 */
#include "game/player/MoveCamera.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace game {

void MoveCamera::Update() {
    if (!playerHead) return;
    transform().SetPosition(playerHead->position());
}

IRONWAY_COMPONENT(MoveCamera) {
    r.field("playerHead", &MoveCamera::playerHead);
    r.field("player", &MoveCamera::player);
    r.field("Cam", &MoveCamera::Cam);
    r.field("wallRunTilt", &MoveCamera::wallRunTilt);
}

}  // namespace game
