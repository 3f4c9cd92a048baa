// The surviving ad service, as the menus reach it: null (with one line in the log) when the
// screen runs without one, as a scene opened on its own does.
#pragma once

#include <string_view>

namespace game {

class QuorvaneSDK;

QuorvaneSDK* AdServiceFor(std::string_view screen);

}  // namespace game
