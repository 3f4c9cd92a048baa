// One finger on the screen, as the game reads it (positions in pixels, origin bottom-left).
#pragma once

#include "engine/core/Math.h"

namespace touch {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    engine::Vector2 position{0.0f};
    engine::Vector2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace touch
