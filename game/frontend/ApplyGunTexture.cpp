/*
 * Picks one material from `mats` when the component is enabled and puts it on the renderer of its
 * own object. The selected weapon decides whether the stored skin applies at all, and the list's
 * size decides whether that skin can be used.
 */
#include "game/frontend/ApplyGunTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

IRONWAY_COMPONENT(ApplyGunTexture) {
    r.field("mats", &ApplyGunTexture::mats);
    r.field("forWeapon", &ApplyGunTexture::forWeapon);
}

void ApplyGunTexture::OnEnable() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || mats.empty()) return;
    // With forWeapon 1 and weapon 2 selected, the mesh gets mats[0] and the stored skin is not
    // read.
    if (forWeapon >= 0 && forWeapon != PlayerPrefsManager::GetCurrentlySelectedPlayer()) {
        renderer->material = mats[0];
        return;
    }
    int skin = PlayerPrefsManager::GetCurrentlySelectedSkinPref();
    // With three materials, 0 to 2 pass, while -1 and 3 are logged and become 0.
    if (skin < 0 || static_cast<size_t>(skin) >= mats.size()) {
        // An older or edited store: wear the first skin rather than none.
        engine::LogError("ApplyGunTexture on \"" + engine::World::PathOf(gameObject()) +
                         "\": stored \"CurrentlySelectedSkin\" " + std::to_string(skin) +
                         " is not one of its " + std::to_string(mats.size()) +
                         " skins; wearing skin 0");
        skin = 0;
    }
    renderer->material = mats[skin];
}

}  // namespace game
