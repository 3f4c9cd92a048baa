/*
 * Keeps one screen size and one set of reserved strips for the whole process, and derives the free
 * rectangle from them. The strips are stored as given and clamped at each safeArea call, so they
 * may be set before or after the resolution.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
ScreenInsets gReserved;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}

void Screen::SetResolution(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

void Screen::Reset() {
    SetResolution(kDefaultWidth, kDefaultHeight);
    gReserved = {};
}

void Screen::SetReserved(const ScreenInsets& insets) {
    gReserved = insets;
}
const ScreenInsets& Screen::reserved() {
    return gReserved;
}

Rect Screen::safeArea() {
    // Strips larger than the screen leave at least a pixel, so layouts never divide by zero.
    float left = std::clamp(gReserved.left, 0.0f, gWidth - 1.0f);
    // The left strip is served first: at width 100, left 80 and right 50 become 80 and 19, leaving
    // one pixel.
    float right = std::clamp(gReserved.right, 0.0f, gWidth - 1.0f - left);
    float bottom = std::clamp(gReserved.bottom, 0.0f, gHeight - 1.0f);
    float top = std::clamp(gReserved.top, 0.0f, gHeight - 1.0f - bottom);
    return {left, bottom, gWidth - left - right, gHeight - bottom - top};
}

}  // namespace engine
