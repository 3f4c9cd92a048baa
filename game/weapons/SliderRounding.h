// Sliders hand the weapons floats; whole-number settings take the nearest integer, a half
// going to the even neighbour (2.5 gives 2, 3.5 gives 4), as the engine's own rounding does.
#pragma once

#include <cmath>

namespace game {

inline int RoundHalfToEven(float value) {
    // nearbyint rounds in the current mode, which the game never changes from to-nearest-even.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace game
