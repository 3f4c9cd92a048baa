#include "game/frontend/ModeSelectionScript.h"

#include "engine/core/Registry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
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
    engine::SceneManager::current().LoadScene(ActiveSceneIndex() + 1);
}

// Free mode skips level and weapon selection.
void ModeSelectionScript::FreeMode() {
    engine::PlayerPrefs::SetInt("MODE", 1);
    engine::SceneManager::current().LoadScene(ActiveSceneIndex() + 2);
}

void ModeSelectionScript::Back() {
    engine::SceneManager::current().LoadScene(ActiveSceneIndex() - 1);
}

}  // namespace game
