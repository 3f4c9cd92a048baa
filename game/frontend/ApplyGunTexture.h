// On a weapon mesh that wears the chosen skin: whenever it is shown, its renderer takes the
// material of the stored skin ("CurrentlySelectedSkin"): the previews of the weapon panel
// and the weapons the player carries into the run.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace game {

class ApplyGunTexture : public engine::Component {
public:
    std::vector<engine::Material> mats;  // one per skin
    // The weapon these meshes belong to on the run's player (its "CurrentlySelectedPlayer"
    // number). The stored skin is the chosen weapon's, so the player's other weapons wear
    // their first skin. -1 (the weapon panel's previews) always wears the stored skin.
    int forWeapon = -1;

    void OnEnable() override;
};

}  // namespace game
