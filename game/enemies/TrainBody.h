// Which colliders are the train's sides: what stops the enemies' projectiles and what their
// feet go round.
#pragma once

namespace engine {
class Collider;
}

namespace game {

// A solid collider of the engine or a car (their bodies and hit boxes, tagged "Train",
// "TrainCabin" or "TrainCollidier", or any solid part under them). Triggers (the cab's door
// zone, the gun zones) and the player riding in the cab are not the train.
bool IsTrainBody(const engine::Collider& collider);

}  // namespace game
