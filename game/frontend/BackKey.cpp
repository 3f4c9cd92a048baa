#include "game/frontend/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/KeyRemapPanel.h"
#include "kits/touch/InputSystem.h"

namespace game {

IRONWAY_COMPONENT(BackKey) {
    r.field("backButtons", &BackKey::backButtons);
    r.field("keyRemapPanel", &BackKey::keyRemapPanel);
}

namespace {
// The pointer the key's press goes through, apart from the mouse and the fingers.
constexpr int kBackKeyPointer = 901;
}  // namespace

engine::Button* BackKey::WayBack() const {
    const auto* ui = engine::UiSystem::current();
    if (!ui) return nullptr;
    for (const auto& back : backButtons) {
        engine::Button* button = back.get();
        if (!button || !button->IsShown() || !button->IsInteractable()) continue;
        const engine::Vector2 middle =
            engine::RectTransform::FrameOf(button->gameObject()).ToPixels().center();
        if (ui->Raycast(middle).handler == button) return button;
    }
    return nullptr;
}

void BackKey::Update() {
    const touch::InputSystem* input = touch::InputSystem::current();
    if (!input || !input->GetButtonDown("Cancel") || mRemapWaiting) return;
    auto* ui = engine::UiSystem::current();
    engine::Button* button = WayBack();
    if (!ui || !button) return;
    // Pressed and released as a finger would, so the click sounds and the bound calls run.
    ui->PressHandler(kBackKeyPointer, *button);
    ui->ReleaseHandler(kBackKeyPointer);
}

void BackKey::LateUpdate() {
    mRemapWaiting =
        keyRemapPanel && keyRemapPanel->isActiveAndEnabled() && keyRemapPanel->listening();
}

}  // namespace game
