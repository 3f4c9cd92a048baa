// On the screen's click source: every button and toggle under `roots` (every root of the
// scene when empty) plays the click when pressed, at the source's own volume.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ButtonClickSounds : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> roots;

    void Start() override;
    void PlayClick();
};

}  // namespace game
