// Points the monster's chase at the train or at the player: the first of the waypoints of the
// `patrol` mover on the monster's object.
#pragma once

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Sets element 0 of the `points` of the `patrol` on `monster` to `target`. False when the
// monster has no such mover (an info line, once), or, with one error line naming `reporter`
// and the field, when the monster or its first waypoint is missing.
bool PointMonsterAt(const engine::Component& reporter, engine::GameObject* monster,
                    engine::Transform* target);

}  // namespace game
