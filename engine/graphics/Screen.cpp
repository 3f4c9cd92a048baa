// The screen's size.
#include "engine/graphics/Screen.h"

#include <algorithm>

namespace engine {

namespace {
// Holds the one screen size that the whole program shares, starting at the default; both setters
// go through the same clamp to at least 1.
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetResolution(int width, int height) {
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

void Screen::Reset() { SetResolution(kDefaultWidth, kDefaultHeight); }

}  // namespace engine
