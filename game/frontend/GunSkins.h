// On each weapon model of the weapon panel: shows one of the model's skin variants and stores
// it as the chosen skin. Showing the model starts again from skin 0.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GunSkins : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> guns;  // the skin variants
    int counter = 0;

    void OnEnable() override;
    void ActiveGun(int j);
};

}  // namespace game
