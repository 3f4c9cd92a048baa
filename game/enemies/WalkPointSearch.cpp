/*
 * Draws one random wander candidate per call and accepts it only if a ray finds ground below.
 */
#include "game/enemies/WalkPointSearch.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace game {

bool SearchWalkPoint(const engine::Transform& self, float range, int groundMask,
                     engine::Vector3& walkPoint) {
    const float randomZ = engine::Random::Range(-range, range);
    const float randomX = engine::Random::Range(-range, range);
    const engine::Vector3 here = self.position();
    const engine::Vector3 candidate{here.x + randomX, here.y, here.z + randomZ};
    if (!engine::Physics::Raycast(candidate, -self.up(), kWalkPointGroundRay, groundMask)) {
        return false;
    }
    // The point keeps the enemy's height, not that of the hit: from (5, 1, 5), draws of x = -8 and
    // z = 12 give (-3, 1, 17).
    walkPoint = candidate;
    return true;
}

}  // namespace game
