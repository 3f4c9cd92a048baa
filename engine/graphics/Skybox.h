// A sky: a gradient from ground through horizon to zenith, with optional clouds and stars,
// baked into a generated cube map by the renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Skybox {
    std::string name;
    Color topColor{0.25f, 0.5f, 0.9f, 1.0f};
    Color horizonColor{0.75f, 0.85f, 0.95f, 1.0f};
    Color groundColor{0.35f, 0.33f, 0.3f, 1.0f};
    float clouds = 0.0f;  // 0 clear .. 1 overcast
    float stars = 0.0f;   // 0 none .. 1 dense
    // Angular radius of the sun disc drawn towards the sun light, in degrees; 0 for none.
    float sunSize = 0.0f;

    static Skybox Day();
    static Skybox Night();

    // The sky's colour seen along a world direction (sun disc excluded).
    Color Sample(const Vector3& direction) const;
    // One face of the cube map, RGBA8, rows top to bottom, in the faces' usual order
    // (+X, -X, +Y, -Y, +Z, -Z) and orientation, so the GPU samples it with world directions.
    std::vector<uint8_t> BakeFace(int face, int size) const;
    // The world direction a texel centre of a face looks along.
    static Vector3 FaceDirection(int face, float s, float t);
};

}  // namespace engine
