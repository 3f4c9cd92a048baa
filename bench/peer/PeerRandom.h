// The peer scene's random streams: a 32-bit LCG, 24-bit draws in double.
#pragma once

#include <cstdint>

namespace peer {

class Lcg {
public:
    explicit Lcg(uint32_t seed) : mState(seed) {}
    double Next() {
        mState = mState * 1664525u + 1013904223u;
        return (mState >> 8) / 16777216.0;
    }
    // Drawn in double, stored in float as the scene's vectors are.
    float Between(double a, double b) { return static_cast<float>(a + (b - a) * Next()); }

private:
    uint32_t mState;
};

}  // namespace peer
