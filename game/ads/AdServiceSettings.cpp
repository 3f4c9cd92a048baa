#include "game/ads/AdServiceSettings.h"

namespace game {

AdServiceSettings LoadAdServiceSettings() {
    return AdServiceSettings{};
}

}  // namespace game
