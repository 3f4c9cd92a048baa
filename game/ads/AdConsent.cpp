#include "game/ads/AdConsent.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

int StoredAdConsent() {
    return engine::PlayerPrefs::GetInt("HSA", 0);
}

}  // namespace game
