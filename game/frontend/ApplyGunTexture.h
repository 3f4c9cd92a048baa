// On a weapon mesh that wears the chosen skin: whenever it is shown, its renderer takes the
// material of the stored skin ("CurrentlySelectedSkin").
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace game {

class ApplyGunTexture : public engine::Component {
public:
    std::vector<engine::Material> mats;  // one per skin

    void OnEnable() override;
};

}  // namespace game
