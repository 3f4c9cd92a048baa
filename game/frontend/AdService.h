// The surviving ad service, as the menus reach it: null (with one line in the log per
// screen component) when the screen runs without one, as a scene opened on its own does.
#pragma once

namespace engine {
class Component;
}

namespace game {

class QuorvaneSDK;

QuorvaneSDK* AdServiceFor(const engine::Component& screen);

}  // namespace game
