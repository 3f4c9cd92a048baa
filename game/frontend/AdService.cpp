#include "game/frontend/AdService.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/QuorvaneSDK.h"

namespace game {

QuorvaneSDK* AdServiceFor(std::string_view screen) {
    if (QuorvaneSDK* service = QuorvaneSDK::Instance.get()) return service;
    static std::set<std::string, std::less<>> told;
    if (told.insert(std::string(screen)).second) {
        engine::Log(std::string(screen) + ": no ad service running; its ad buttons do nothing");
    }
    return nullptr;
}

}  // namespace game
