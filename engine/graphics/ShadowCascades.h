// Where the sun's shadow maps lie: the camera's view split into slices, nearer ones finer,
// each covered by a square map that looks along the sun. A slice's map is sized by a sphere
// round the slice, so turning the camera never resizes it, and it moves in whole texels, so
// walking never makes shadow edges crawl.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShadowView {
    Vector3 position{0.0f};
    Quaternion rotation = math::kIdentity;  // looks along +Z, as cameras do
    float fieldOfView = 60.0f;              // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float nearPlane = 0.3f;
};

struct ShadowCascade {
    Matrix4 clipFromWorld{1.0f};  // world to the map's clip space (GPU convention)
    float nearDistance = 0.0f;    // along the view, where this slice starts and ends
    float farDistance = 0.0f;
    float texelSize = 0.0f;  // metres one map texel covers
};

// `count` slices out to `distance` metres; `blend` (0: even, 1: logarithmic) sets how much
// finer the near slices are. `sunDirection` is the way the light travels.
std::vector<ShadowCascade> ComputeShadowCascades(const ShadowView& view,
                                                 const Vector3& sunDirection, int count,
                                                 float distance, int resolution,
                                                 float blend = 0.75f);

}  // namespace engine
