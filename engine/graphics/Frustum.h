// What a camera (or a shadow cascade) can see: six planes from a clip-from-world matrix, and
// the bounding spheres that the renderer tests against them to skip what is out of view.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace engine {

struct BoundingSphere {
    Vector3 centre{0.0f};
    float radius = 0.0f;
};

// The centre of a mesh's box and the farthest vertex from it.
BoundingSphere MeshBoundingSphere(const Mesh& mesh);
// The sphere moved by `model`, grown by its largest scale.
BoundingSphere TransformSphere(const BoundingSphere& sphere, const Matrix4& model);

class Frustum {
public:
    // From any clip-from-world matrix in the GPU's convention (-w <= x, y, z <= w).
    explicit Frustum(const Matrix4& clipFromWorld);
    // False only when the sphere is wholly outside one of the planes.
    bool Intersects(const BoundingSphere& sphere) const;

private:
    Vector4 mPlanes[6];
};

}  // namespace engine
