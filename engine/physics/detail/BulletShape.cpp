/*
 * Builds Bullet shapes in two stages for boxes, balls and capsules: the scaled measures are worked
 * out first, then the shape is made from them alone. MeasuresOf exposes the first stage so that
 * equal shapes can be recognised. MakeBulletShape runs both stages, builds meshes as a hull or as
 * triangles, and tags the result with its collider.
 */
#include "engine/physics/detail/BulletShape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine::detail {

namespace {

// The measures of a box, ball or capsule, as the shape is made whether or not they are numbers.
PrimitiveMeasures Measure(const ColliderShape& s, const Vector3& scale) {
    PrimitiveMeasures m;
    m.kind = s.kind;
    if (s.kind == ColliderShape::Kind::Box) {
        // Mirrored scales count by size, and the floor keeps a flat box from having no thickness.
        // Size (2, 1, 4) under scale (-1, 1, 0.5) gives half extents (1, 0.5, 1).
        m.extent = glm::max(glm::abs(s.size * scale) * 0.5f, Vector3(1e-4f));
    } else if (s.kind == ColliderShape::Kind::Sphere) {
        // A ball has a single radius, so an uneven scale is reduced to one factor and the ball
        // stays round.
        m.extent.x = std::max(1e-4f, s.radius * MaxAbs(scale));
    } else if (s.kind == ColliderShape::Kind::Capsule) {
        Vector3 a, b;
        float radius;
        CapsuleSegment(s, scale, a, b, radius);
        m.direction = s.direction;
        m.extent.x = std::max(radius, 1e-4f);
        // The length between the two cap centres, which is the height Bullet expects: the caps are
        // not included.
        m.extent.y = glm::length(b - a);
    }
    return m;
}

bool IsPrimitive(ColliderShape::Kind kind) {
    return kind == ColliderShape::Kind::Box || kind == ColliderShape::Kind::Sphere ||
           kind == ColliderShape::Kind::Capsule;
}

}  // namespace

std::optional<PrimitiveMeasures> MeasuresOf(const ColliderShape& s, const Vector3& scale) {
    // Meshes have no such measures, so they are left out of sharing.
    if (!IsPrimitive(s.kind)) return std::nullopt;
    PrimitiveMeasures m = Measure(s, scale);
    // Not a number never equals itself: such a shape is nobody's to share.
    if (!std::isfinite(m.extent.x) || !std::isfinite(m.extent.y) || !std::isfinite(m.extent.z)) {
        return std::nullopt;
    }
    return m;
}

std::unique_ptr<btCollisionShape> MakePrimitiveShape(const PrimitiveMeasures& m) {
    switch (m.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(m.extent));
            float smallest = std::min({m.extent.x, m.extent.y, m.extent.z});
            // The collision margin has to fit inside a thin box: a smallest half extent of 0.02
            // gets a margin of 0.01.
            if (smallest < 0.08f) box->setMargin(smallest * 0.5f);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(m.extent.x);
        case ColliderShape::Kind::Capsule:
            // Bullet has a separate class for each capsule axis; any direction other than 0 or 2
            // gives an upright one along y.
            if (m.direction == 0) return std::make_unique<btCapsuleShapeX>(m.extent.x, m.extent.y);
            if (m.direction == 2) return std::make_unique<btCapsuleShapeZ>(m.extent.x, m.extent.y);
            return std::make_unique<btCapsuleShape>(m.extent.x, m.extent.y);
        case ColliderShape::Kind::Mesh:
        case ColliderShape::Kind::None:
            break;
    }
    return nullptr;
}

BulletShape MakeBulletShape(Collider& collider, const Vector3& scale, bool onMovingBody) {
    ColliderShape s = collider.shape();
    BulletShape result;
    std::unique_ptr<btCollisionShape>& shape = result.shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule:
            // Calls Measure directly, so a shape is still made where MeasuresOf would return none.
            shape = MakePrimitiveShape(Measure(s, scale));
            break;
        case ColliderShape::Kind::Mesh: {
            auto* meshCollider = dynamic_cast<MeshCollider*>(&collider);
            // A mesh collider with no mesh yet gives a null shape, not an error.
            if (!meshCollider || !meshCollider->sharedMesh()) break;
            const Mesh& mesh = *meshCollider->sharedMesh();
            if (onMovingBody && !s.convex) {
                LogError(
                    fmt::format("\"{}\": a MeshCollider on a moving body needs convex; its "
                                "convex hull is used",
                                collider.gameObject().name()));
            }
            // A moving body takes the hull even when the collider did not ask for convex; the
            // message above only reports it.
            if (s.convex || onMovingBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                // `false` puts off the bounding box update, which would otherwise run for each
                // point; the call after the loop does it once.
                for (const Vector3& v : mesh.vertices) hull->addPoint(ToBt(v * scale), false);
                hull->recalcLocalAabb();
                shape = std::move(hull);
                break;
            }
            // Triangles are copied (scaled) so that edits of the mesh never pull data away.
            struct TriangleData {
                btTriangleMesh triangles{true, false};
            };
            auto data = std::make_shared<TriangleData>();
            // Leftover indices that do not fill a triangle are ignored: with 7 indices, only those
            // at 0 and 3 start one.
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                uint32_t i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
                // An index past the vertices would read outside the array, so that triangle is
                // skipped and the rest still collide.
                if (i0 >= mesh.vertices.size() || i1 >= mesh.vertices.size() ||
                    i2 >= mesh.vertices.size()) {
                    continue;
                }
                data->triangles.addTriangle(ToBt(mesh.vertices[i0] * scale),
                                            ToBt(mesh.vertices[i1] * scale),
                                            ToBt(mesh.vertices[i2] * scale), false);
            }
            // With no usable triangle there is nothing to build a tree over, so the shape stays
            // null.
            if (data->triangles.getNumTriangles() == 0) break;
            shape = std::make_unique<btBvhTriangleMeshShape>(&data->triangles, true, true);
            // Bullet's shape only points to the triangles and does not own them, so keepAlive must
            // live at least as long as the shape.
            result.keepAlive = data;
            break;
        }
        case ColliderShape::Kind::None:
            break;
    }
    // Primitive shapes get their tag here and not in MakePrimitiveShape, since a shape shared by
    // several colliders cannot name just one.
    if (shape) shape->setUserPointer(&collider);
    return result;
}

}  // namespace engine::detail
