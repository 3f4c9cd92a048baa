// The desktop window's settings.
#include "engine/graphics/DisplaySettings.h"

namespace engine {

namespace {
// These are built during static initialisation, in no fixed order against other files, so another
// file's static initialiser must not read them through the accessors.
const Setting<int> kWidth{"display.width", 1280, "window width in pixels when the game starts"};
const Setting<int> kHeight{"display.height", 720, "window height in pixels when the game starts"};
const Setting<bool> kFullscreen{"display.fullscreen", false,
                                "start in fullscreen (F11 or Alt+Enter toggles it)"};
const Setting<bool> kVsync{"display.vsync", true,
                           "wait for the display's refresh before showing a frame"};
const Setting<std::string> kFont{
    "display.font", "",
    "TrueType font file for screen text; empty: DejaVu Sans from the system's font folder"};
// Any text fits the type; the three names are not checked here.
const Setting<std::string> kQuality{
    "display.quality", "medium",
    "render quality: \"low\", \"medium\" or \"high\" (shadows, anti-aliasing, draw distances)"};
// The default cannot be 0, because 0 is a real choice: it turns anti-aliasing off whatever the
// quality says, while -1 leaves the choice to the quality.
const Setting<int> kMsaa{"display.msaa", -1,
                         "multisample anti-aliasing: 0 (off), 2, 4 or 8; -1: as the quality picks"};
}  // namespace

// Each accessor hands out the one setting object, not a copy of its value. It lives until the
// program ends, so the reference may be kept.
const Setting<int>& DisplaySettings::width() {
    return kWidth;
}
const Setting<int>& DisplaySettings::height() {
    return kHeight;
}
const Setting<bool>& DisplaySettings::fullscreen() {
    return kFullscreen;
}
const Setting<bool>& DisplaySettings::vsync() {
    return kVsync;
}
const Setting<std::string>& DisplaySettings::font() {
    return kFont;
}
const Setting<std::string>& DisplaySettings::quality() {
    return kQuality;
}
const Setting<int>& DisplaySettings::msaa() {
    return kMsaa;
}

}  // namespace engine
