/*
 * Shows and hides one panel and opens a store page made from a configured address and an
 * application identifier.
 */
#include "game/frontend/OpenGameLink.h"

#include "engine/core/Registry.h"
#include "engine/settings/Setting.h"
#include "game/frontend/DeviceLinks.h"
#include "game/frontend/ScreenHelpers.h"

namespace game {

namespace {
// OtherGames appends the query itself, so a replacement address must not already contain a
// question mark.
const engine::Setting<std::string> kStoreDetails{
    "frontend.moreGames.storeDetailsPage", "https://play.google.com/store/apps/details",
    "the Google Play details page; the more-games buttons add ?id=<application id>"};
}  // namespace

IRONWAY_COMPONENT(OpenGameLink) {
    r.field("MoreGamesScroller", &OpenGameLink::MoreGamesScroller);
    r.method("OnMoreGames", &OpenGameLink::OnMoreGames);
    r.method("OnClose", &OpenGameLink::OnClose);
    r.method("OtherGames", &OpenGameLink::OtherGames);
}

void OpenGameLink::OnMoreGames() {
    SetShown(*this, MoreGamesScroller, "MoreGamesScroller", true);
}
void OpenGameLink::OnClose() {
    SetShown(*this, MoreGamesScroller, "MoreGamesScroller", false);
}

// The identifier goes in unchanged; the device refuses an address that is not plain.
void OpenGameLink::OtherGames(std::string PackageIdentifier) {
    // For com.example.game the address ends in details?id=com.example.game. An empty identifier is
    // not caught here and leaves the address ending in ?id=.
    OpenLink(kStoreDetails.value() + "?id=" + PackageIdentifier);
}

}  // namespace game
