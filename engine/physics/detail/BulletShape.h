// Turns a collider into the Bullet shape that stands for it (internal to engine/physics).
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct BulletShape {
    std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with
    std::shared_ptr<void> keepAlive;          // triangles the shape points into, if any
};

// The collider's shape under `scale`, tagged with the collider. A body that moves by forces
// can only carry convex shapes, so its meshes become their hulls.
BulletShape MakeBulletShape(Collider& collider, const Vector3& scale, bool onMovingBody);

}  // namespace engine::detail
