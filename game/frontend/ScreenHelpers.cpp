/*
 * Gives the front-end screens shared steps that tolerate unset references. SetShown and SetLabel
 * report an empty reference and return before touching it, so a screen can call them without a
 * check of its own; the remaining functions wrap the coin store and the scene manager.
 */
#include "game/frontend/ScreenHelpers.h"

#include "engine/scene/SceneManager.h"
#include "game/core/MissingReference.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

void SetShown(const engine::Component& screen, const engine::Ref<engine::GameObject>& object,
              std::string_view field, bool shown) {
    if (!object) return ReportMissing(screen, field);
    object->SetActive(shown);
}

void SetLabel(const engine::Component& screen, const engine::Ref<engine::Text>& label,
              std::string_view field, const std::string& text) {
    if (!label) return ReportMissing(screen, field);
    label->text = text;
}

std::string CoinBalanceText() {
    return std::to_string(PlayerPrefsManager::GetCash());
}

void AddCoins(int amount) {
    PlayerPrefsManager::SetCash(amount);
}

int ActiveSceneIndex() {
    return engine::SceneManager::current().activeScene().index;
}

}  // namespace game
