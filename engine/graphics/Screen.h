// The screen's size in pixels; 1280 x 720 when there is no window.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are raised to one, so nothing divides by zero.
    static void SetResolution(int width, int height);
    static void Reset();

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

}  // namespace engine
