// Smooth value noise from an integer hash.
#include "engine/graphics/ValueNoise.h"

#include <cmath>

namespace engine {

namespace {

// Noise is made by hashing whole-number grid points and blending between them, with no table or
// stored state. Sample finds the four corners around a point, wraps them when a period is set,
// hashes each with Lattice and mixes them along x, then y. Fractal adds finer and fainter Samples
// and divides by their total weight to stay in 0..1.
float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffffu) / static_cast<float>(0xffffff);
}

// The remainder takes the sign of v, so a negative one is shifted up: with period 4, -1 becomes 3.
int Wrap(int v, int period) {
    if (period <= 0) return v;
    int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

float ValueNoise::Sample(float x, float y, uint32_t seed, int period) {
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Easing gives the blend zero slope at the grid lines, where plain linear mixing would leave
    // creases.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
    int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
    float a = Lattice(xa, ya, seed), b = Lattice(xb, ya, seed);
    float c = Lattice(xa, yb, seed), d = Lattice(xb, yb, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float ValueNoise::Fractal(float x, float y, int octaves, uint32_t seed, int period) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Sample(x, y, seed + i * 101u, period) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // The coordinates have doubled, so the period does too; otherwise this layer would repeat
        // twice within one tile.
        if (period > 0) period *= 2;
        weight *= 0.5f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace engine
