#include "game/frontend/ModeSelectionScript.h"

#include "engine/core/Registry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/SceneTable.h"
#include "game/frontend/ScreenHelpers.h"

namespace game {

IRONWAY_COMPONENT(ModeSelectionScript) {
    r.field("TotalCash", &ModeSelectionScript::TotalCash);
    r.method("CareerMode", &ModeSelectionScript::CareerMode);
    r.method("FreeMode", &ModeSelectionScript::FreeMode);
    r.method("Back", &ModeSelectionScript::Back);
}

void ModeSelectionScript::Start() {
    SetLabel(TotalCash, CoinBalanceText());
}

void ModeSelectionScript::CareerMode() {
    engine::PlayerPrefs::SetInt("MODE", 0);
    scenes::Load(scenes::kLevelSelection);
}

// Free mode skips level and weapon selection.
void ModeSelectionScript::FreeMode() {
    engine::PlayerPrefs::SetInt("MODE", 1);
    scenes::Load(scenes::kGameplay);
}

void ModeSelectionScript::Back() {
    scenes::Load(scenes::kStart);
}

}  // namespace game
