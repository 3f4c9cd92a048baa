// The wander-target search the enemies share: a random point of the square around the enemy,
// kept only when there is ground just below it.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// How far below a candidate the ground must be for the enemy to walk there.
inline constexpr float kWalkPointGroundRay = 2.0f;

// Draws z, then x, uniformly in [-range, range] around `self` (same height) and casts a ray
// straight down (against the enemy's up) from the candidate. True, with `walkPoint` set, when
// the ray meets `groundMask` within 2 units; false leaves `walkPoint` as it was, for another
// try on a later frame.
bool SearchWalkPoint(const engine::Transform& self, float range, int groundMask,
                     engine::Vector3& walkPoint);

}  // namespace game
