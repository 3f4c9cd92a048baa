// What a camera can see.
#include "engine/graphics/Frustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

BoundingSphere MeshBoundingSphere(const Mesh& mesh) {
    // An empty mesh gives a sphere of radius 0 at the origin.
    if (mesh.vertices.empty()) return {};
    Vector3 lo = mesh.vertices.front(), hi = lo;
    for (const Vector3& v : mesh.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    BoundingSphere s{(lo + hi) * 0.5f, 0.0f};
    // Measured to the vertices, not the box's corners, which can be tighter: points at 1 along
    // each axis both ways give 1, where the corner is 1.73 away.
    for (const Vector3& v : mesh.vertices) s.radius = std::max(s.radius, glm::length(v - s.centre));
    return s;
}

BoundingSphere TransformSphere(const BoundingSphere& sphere, const Matrix4& model) {
    // The lengths of the first three columns are the scales along the axes. Taking the largest
    // keeps a stretched mesh inside.
    float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                            glm::length(Vector3(model[2]))});
    return {Vector3(model * Vector4(sphere.centre, 1.0f)), sphere.radius * scale};
}

Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix: each plane is the last row plus or minus one of the others.
    Vector4 row[4];
    // glm indexes by column first, so a row is gathered across the columns.
    for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    // From -w <= x follows w + x >= 0, so the inside of each plane is its positive side.
    mPlanes[0] = row[3] + row[0];
    mPlanes[1] = row[3] - row[0];
    mPlanes[2] = row[3] + row[1];
    mPlanes[3] = row[3] - row[1];
    mPlanes[4] = row[3] + row[2];
    mPlanes[5] = row[3] - row[2];
    for (Vector4& p : mPlanes) {
        float length = glm::length(Vector3(p));
        // Unit normals make the plane test a distance in world units, comparable with a radius.
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::Intersects(const BoundingSphere& s) const {
    for (const Vector4& p : mPlanes) {
        if (glm::dot(Vector3(p), s.centre) + p.w < -s.radius) return false;
    }
    return true;
}

}  // namespace engine
