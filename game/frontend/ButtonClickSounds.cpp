/*
 * At Start, walks the chosen object trees and adds one shared click listener to each button and
 * toggle it finds; from then on their events drive PlayClick.
 */
#include "game/frontend/ButtonClickSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace game {

IRONWAY_COMPONENT(ButtonClickSounds) {
    r.field("roots", &ButtonClickSounds::roots);
    r.method("PlayClick", &ButtonClickSounds::PlayClick);
}

void ButtonClickSounds::Start() {
    std::vector<engine::GameObject*> trees;
    for (const auto& root : roots) {
        if (root) trees.push_back(root.get());
    }
    // Tests roots, not trees: a list holding only null entries yields no trees rather than the
    // whole scene.
    if (roots.empty()) trees = world().roots();
    // The controls may outlive this component, so the listeners hold a Ref and test it instead of
    // keeping a bare this.
    engine::Ref<ButtonClickSounds> self(this);
    auto click = [self] {
        if (self) self->PlayClick();
    };
    for (engine::GameObject* tree : trees) {
        for (auto* button : tree->GetComponentsInChildren<engine::Button>(true)) {
            button->onClick.AddListener(click);
        }
        for (auto* toggle : tree->GetComponentsInChildren<engine::Toggle>(true)) {
            toggle->onValueChanged.AddListener([click](bool) { click(); });
        }
    }
}

void ButtonClickSounds::PlayClick() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (source && source->clip) source->PlayOneShot(source->clip);
}

}  // namespace game
