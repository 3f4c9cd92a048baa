// Smooth, tileable value noise from a hash: the same numbers on every machine and build.
#pragma once

#include <cstdint>

namespace engine {

struct ValueNoise {
    // 0..1 at (x, y); repeats every `period` units when period > 0.
    static float Sample(float x, float y, uint32_t seed, int period = 0);
    // Sum of `octaves` layers, each twice the frequency and half the weight; 0..1.
    static float Fractal(float x, float y, int octaves, uint32_t seed, int period = 0);
};

}  // namespace engine
