// The drawing area's size.
#include "engine/graphics/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
bool gFullScreen = false;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
bool Screen::fullScreen() { return gFullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A minimised window reports 0; keep every divide by the size safe.
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
    gFullScreen = fullScreen;
}

}  // namespace engine
