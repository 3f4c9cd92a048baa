// The desktop window's settings (settings file keys "display.*"). Declared with the headless
// graphics so that the settings table documents them; only the desktop client reads them.
#pragma once

#include <string>

#include "engine/settings/Setting.h"

namespace engine {

struct DisplaySettings {
    static const Setting<int>& width();
    static const Setting<int>& height();
    static const Setting<bool>& fullscreen();
    static const Setting<bool>& vsync();
    static const Setting<std::string>& font();
    static const Setting<std::string>& quality();
    static const Setting<int>& msaa();
};

}  // namespace engine
