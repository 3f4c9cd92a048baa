// Escape (or the gamepad's B) on a front-end screen takes the screen's way back: the first of
// its back buttons that a press at its middle would reach, so nothing under an open dialog
// or a cover answers, and a dialog listed before its screen answers first. Only answers that
// neither spend coins nor start an ad belong in the list (OK, BACK, NO, CLOSE). While the
// key-remap panel waits for a key, Escape is the panel's.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class KeyRemapPanel;

class BackKey : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> backButtons;
    engine::Ref<KeyRemapPanel> keyRemapPanel;  // optional: the screen's key-remap panel

    void Update() override;
    void LateUpdate() override;

    // The button Escape would press now; null when none of the list can be reached.
    engine::Button* WayBack() const;

private:
    // Whether the remap panel was waiting for a key when the last frame ended: then this
    // frame's Escape is the key it waits for, whichever of the two updates first.
    bool mRemapWaiting = false;
};

}  // namespace game
