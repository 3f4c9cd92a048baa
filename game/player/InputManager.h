// Relays the on-screen buttons' presses and releases to the events the scene listens to,
// and mirrors each button's held state in a flag. Each event fires before its flag changes,
// so a listener still sees the old state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace game {

class InputManager : public engine::Component {
public:
    engine::UiEvent<> onJumpInputDown;
    engine::UiEvent<> onJumpInputUp;
    bool jump = false;
    engine::UiEvent<> onCrouchInputDown;
    engine::UiEvent<> onCrouchInputUp;
    bool crouch = false;
    engine::UiEvent<> onInteractInputDown;
    engine::UiEvent<> onInteractInputUp;
    bool interact = false;
    engine::UiEvent<> onFireInputDown;
    engine::UiEvent<> onFireInputUp;
    bool fire = false;
    engine::UiEvent<> onADSInputDown;
    engine::UiEvent<> onADSInputUp;
    bool aim = false;
    engine::UiEvent<> toggleInventoryUI;
    engine::UiEvent<> onReloadInputDown;
    engine::UiEvent<> onReloadInputUp;
    bool reload = false;
    engine::Vector2 moveInput{0.0f};
    engine::Vector2 cameraInput{0.0f};

    void JumpInputDown();
    void JumpInputUp();
    void CrouchInputDown();
    void CrouchInputUp();
    void InteractInputDown();
    void InteracInputUp();
    void FireInputDown();
    void FireInputUp();
    void ADSInputDown();
    void ADSInputUp();
    void ReloadInputDown();
    void ReloadInputUp();
    void ToggleInventoryUI();
};

}  // namespace game
