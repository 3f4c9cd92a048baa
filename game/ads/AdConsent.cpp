/*
 * Asks PlayerPrefsManager for the consent answer afresh on each call.
 */
#include "game/ads/AdConsent.h"

#include "game/progress/PlayerPrefsManager.h"

namespace game {

int StoredAdConsent() {
    return PlayerPrefsManager::GetHSA();
}

}  // namespace game
