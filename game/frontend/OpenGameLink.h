// The more-games panel and the store pages of the maker's other games.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class OpenGameLink : public engine::Component {
public:
    engine::Ref<engine::GameObject> MoreGamesScroller;

    void OnMoreGames();
    void OnClose();
    // The store's details page of the application `PackageIdentifier`.
    void OtherGames(std::string PackageIdentifier);
};

}  // namespace game
