// Turns a collider into the Bullet shape that stands for it (internal to engine/physics).
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct BulletShape {
    std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with
    std::shared_ptr<void> keepAlive;          // triangles the shape points into, if any
};

// Everything a box, ball or capsule shape is made from, scale applied: colliders whose
// measures are equal get equal Bullet shapes, so they can share one.
struct PrimitiveMeasures {
    ColliderShape::Kind kind = ColliderShape::Kind::None;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    Vector3 extent{
        0.0f};  // box: half extents; ball: (radius, 0, 0); capsule: (radius, cylinder, 0)

    bool operator==(const PrimitiveMeasures&) const = default;
};

// Boxes, balls and capsules of finite size; none for meshes and for nothing.
std::optional<PrimitiveMeasures> MeasuresOf(const ColliderShape& shape, const Vector3& scale);
std::unique_ptr<btCollisionShape> MakePrimitiveShape(const PrimitiveMeasures& measures);

// The collider's shape under `scale`, tagged with the collider. A body that moves by forces
// can only carry convex shapes, so its meshes become their hulls.
BulletShape MakeBulletShape(Collider& collider, const Vector3& scale, bool onMovingBody);

}  // namespace engine::detail
