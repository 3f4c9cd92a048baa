/*
 * Looks up the ad service's shared instance afresh on each call and reports its absence before
 * returning null.
 */
#include "game/frontend/AdService.h"

#include "game/ads/QuorvaneSDK.h"
#include "game/core/MissingReference.h"

namespace game {

QuorvaneSDK* AdServiceFor(const engine::Component& screen) {
    if (QuorvaneSDK* service = QuorvaneSDK::Instance.get()) return service;
    ReportMissingService(screen, "ad service", "its ad buttons do nothing");
    return nullptr;
}

}  // namespace game
