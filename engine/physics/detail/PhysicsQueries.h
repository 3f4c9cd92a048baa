// What code asks of the physics scene without changing it: rays, sphere sweeps and overlaps
// against Bullet's objects, and exact closest points and bounds of colliders (internal to
// engine/physics).
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace engine::detail {

// World pose of a collider (its object's pose moved to its centre); never a NaN.
void ColliderPose(const Collider& collider, Vector3& position, Quaternion& rotation,
                  Vector3& scale);

class PhysicsQueries {
public:
    explicit PhysicsQueries(btCollisionWorld& world) : mWorld(world) {}

    // Masks pick layers; `hitTriggers` says whether triggers count.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                 bool hitTriggers, RaycastHit* hit) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, int mask, bool hitTriggers) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, int mask, bool hitTriggers, RaycastHit* hit,
                    const btCollisionObject* ignore = nullptr) const;
    // Colliders touching the ball, sorted by creation; stops after `limit`.
    int OverlapSphere(const Vector3& position, float radius, int mask, bool hitTriggers,
                      std::vector<Collider*>& out, size_t limit) const;

    // Closest point on a collider to `p` (exact for boxes, balls and capsules).
    static Vector3 ClosestPoint(const Collider& collider, const Vector3& p);
    static Bounds ColliderBounds(const Collider& collider);

private:
    // The distance a query reaches: an endless one ends past the farthest thing in the world.
    float QueryReach(const Vector3& origin, float maxDistance) const;

    btCollisionWorld& mWorld;
};

}  // namespace engine::detail
