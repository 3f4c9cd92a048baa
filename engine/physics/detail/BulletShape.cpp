#include "engine/physics/detail/BulletShape.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine::detail {

BulletShape MakeBulletShape(Collider& collider, const Vector3& scale, bool onMovingBody) {
    ColliderShape s = collider.shape();
    BulletShape result;
    std::unique_ptr<btCollisionShape>& shape = result.shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = glm::abs(s.size * scale) * 0.5f;
            half = glm::max(half, Vector3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            if (smallest < 0.08f) box->setMargin(smallest * 0.5f);
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(1e-4f, s.radius * MaxAbs(scale)));
            break;
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            float radius;
            CapsuleSegment(s, scale, a, b, radius);
            radius = std::max(radius, 1e-4f);
            float cylinder = glm::length(b - a);
            if (s.direction == 0)
                shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (s.direction == 2)
                shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            auto* meshCollider = dynamic_cast<MeshCollider*>(&collider);
            if (!meshCollider || !meshCollider->sharedMesh) break;
            const Mesh& mesh = *meshCollider->sharedMesh;
            if (onMovingBody && !s.convex) {
                LogError(
                    fmt::format("\"{}\": a MeshCollider on a moving body needs convex; its "
                                "convex hull is used",
                                collider.gameObject().name()));
            }
            if (s.convex || onMovingBody) {
                auto hull = std::make_unique<btConvexHullShape>();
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
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                uint32_t i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
                if (i0 >= mesh.vertices.size() || i1 >= mesh.vertices.size() ||
                    i2 >= mesh.vertices.size()) {
                    continue;
                }
                data->triangles.addTriangle(ToBt(mesh.vertices[i0] * scale),
                                            ToBt(mesh.vertices[i1] * scale),
                                            ToBt(mesh.vertices[i2] * scale), false);
            }
            if (data->triangles.getNumTriangles() == 0) break;
            shape = std::make_unique<btBvhTriangleMeshShape>(&data->triangles, true, true);
            result.keepAlive = data;
            break;
        }
        case ColliderShape::Kind::None:
            break;
    }
    if (shape) shape->setUserPointer(&collider);
    return result;
}

}  // namespace engine::detail
