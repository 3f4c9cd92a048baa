// Where a ray first enters a box, ball or capsule, worked out in closed form: the slab test
// and the quadratics give the surface itself, where Bullet's convex cast of a point walks
// towards it in a few dozen steps (internal to engine/physics).
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::detail {

enum class ExactRayResult { Miss, Hit, NotExact };

// `fraction` is along from → to, as Bullet counts it; `normal` points out of the shape, in
// world space. A ray that starts inside, or only grazes the surface, misses (as Bullet's
// cast reports neither). Shapes other than boxes, balls and capsules are NotExact: they
// stay with Bullet's own ray test.
ExactRayResult ExactRay(const btCollisionShape& shape, const btTransform& pose,
                        const btVector3& from, const btVector3& to, btScalar& fraction,
                        btVector3& normal);

}  // namespace engine::detail
