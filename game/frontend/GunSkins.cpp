#include "game/frontend/GunSkins.h"

#include "engine/core/Registry.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

IRONWAY_COMPONENT(GunSkins) {
    r.field("guns", &GunSkins::guns);
    r.field("counter", &GunSkins::counter);
    r.method("ActiveGun", &GunSkins::ActiveGun);
}

void GunSkins::OnEnable() {
    counter = 0;
    ActiveGun(0);
}

void GunSkins::ActiveGun(int j) {
    const engine::Ref<engine::GameObject>* variant = EntryAt(guns, j, "GunSkins", "guns");
    // A skin button past the model's variants changes nothing: the shown skin stays chosen.
    if (!variant) return;
    for (const auto& gun : guns) SetShown(*this, gun, "guns", false);
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(j);
    SetShown(*this, *variant, "guns", true);
}

}  // namespace game
