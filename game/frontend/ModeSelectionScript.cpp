/*
 * Shows the coin balance and turns the career and free choices into a stored mode followed by a
 * scene change, with a way back to the start scene.
 */
#include "game/frontend/ModeSelectionScript.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneTable.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

IRONWAY_COMPONENT(ModeSelectionScript) {
    r.field("TotalCash", &ModeSelectionScript::TotalCash);
    r.method("CareerMode", &ModeSelectionScript::CareerMode);
    r.method("FreeMode", &ModeSelectionScript::FreeMode);
    r.method("Back", &ModeSelectionScript::Back);
}

void ModeSelectionScript::Start() {
    SetLabel(*this, TotalCash, "TotalCash", CoinBalanceText());
}

// The mode is stored before the load, so code in the next scene that reads it finds the new
// choice.
void ModeSelectionScript::CareerMode() {
    PlayerPrefsManager::SetMode(PlayerPrefsManager::kCareerMode);
    scenes::Load(scenes::kLevelSelection);
}

// Free mode skips level and weapon selection.
void ModeSelectionScript::FreeMode() {
    PlayerPrefsManager::SetMode(PlayerPrefsManager::kFreeMode);
    scenes::Load(scenes::kGameplay);
}

// The stored mode stays as it was.
void ModeSelectionScript::Back() {
    scenes::Load(scenes::kStart);
}

}  // namespace game
