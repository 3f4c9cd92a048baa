// The screen's size in pixels. The desktop client sets it from its window; headless it is
// 1280 x 720 unless a runner sets another.
#pragma once

#include "engine/ui/Rect.h"

namespace engine {

// Strips along the screen's edges that something else covers (an ad banner at the top, a
// medium rectangle at the side), in pixels.
struct ScreenInsets {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are raised to one, so layouts never divide by zero.
    static void SetResolution(int width, int height);
    // Back to the headless default, with nothing reserved.
    static void Reset();

    // What the ad views cover now; the game's screens lay out in the rest (the safe area).
    static void SetReserved(const ScreenInsets& insets);
    static const ScreenInsets& reserved();
    // The screen less the reserved strips, in pixels (origin bottom-left); never empty.
    static Rect safeArea();

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

}  // namespace engine
