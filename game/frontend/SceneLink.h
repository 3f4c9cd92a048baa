// A button's companion that opens a screen of the build by its name (the garage from level
// selection, and back).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class SceneLink : public engine::Component {
public:
    std::string scene;

    // Bound to the button.
    void Open();
};

}  // namespace game
