// Small steps every front-end screen takes: show or hide a panel, write a label, show the
// coin balance, and pick an entry of a scene table with the index checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Show a panel or write a label of `screen`; a `field` that is not set is reported once for
// the screen and field (game/core/MissingReference.h) and the step is skipped.
void SetShown(const engine::Component& screen, const engine::Ref<engine::GameObject>& object,
              std::string_view field, bool shown);
void SetLabel(const engine::Component& screen, const engine::Ref<engine::Text>& label,
              std::string_view field, const std::string& text);
// "TotalCoins" in plain decimal.
std::string CoinBalanceText();
// Adds to the coin balance (no bounds, as every screen's free coins do).
void AddCoins(int amount);

// The entry at `index`, or null with an error line naming the screen, the field and the index.
template <class T>
const T* EntryAt(const std::vector<T>& entries, int index, std::string_view screen,
                 std::string_view field) {
    if (index >= 0 && static_cast<size_t>(index) < entries.size()) return &entries[index];
    engine::LogError(std::string(screen) + ": " + std::string(field) + " has no entry " +
                     std::to_string(index) + " (it has " + std::to_string(entries.size()) + ")");
    return nullptr;
}

// The build index of the scene that is running.
int ActiveSceneIndex();

}  // namespace game
