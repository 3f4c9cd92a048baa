// The size of the window's drawing area in pixels; 1280 x 720 when there is no window.
#pragma once

namespace engine {

struct Screen {
    static int width();
    static int height();
    static bool fullScreen();
    // Set by the desktop client when the window opens or is resized.
    static void SetResolution(int width, int height, bool fullScreen = false);
};

}  // namespace engine
