/*
 * Draws floats and integers from one shared generator, so every call advances the same sequence
 * and the order of calls affects later results.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x1f0a);
    return generator;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // 24 random bits over 2^24 - 1 steps reaches both ends exactly.
    uint64_t bits = Generator()() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(dist(Generator()));
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
