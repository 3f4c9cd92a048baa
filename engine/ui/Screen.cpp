#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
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
}

}  // namespace engine
