// The game's one random source, seeded once per run so a run repeats exactly.
#pragma once

#include <cstdint>

namespace engine {

struct Random {
    static void Seed(uint64_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float value();
};

}  // namespace engine
