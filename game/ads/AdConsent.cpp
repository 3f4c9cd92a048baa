#include "game/ads/AdConsent.h"

namespace game {

int StoredAdConsent() {
    return 0;
}

}  // namespace game
