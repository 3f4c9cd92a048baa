// The screen's size in pixels. The desktop client sets it from its window; headless it is
// 1280 x 720 unless a runner sets another.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are raised to one, so layouts never divide by zero.
    static void SetResolution(int width, int height);
    // Back to the headless default.
    static void Reset();

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

}  // namespace engine
