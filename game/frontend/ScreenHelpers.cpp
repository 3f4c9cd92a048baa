#include "game/frontend/ScreenHelpers.h"

#include "engine/scene/SceneManager.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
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
