/*
 * Turns an ad unit's state into fixed lower-case text; a value outside the listed states gives
 * "unknown" rather than running off the end.
 */
#include "kits/adsdk/AdUnit.h"

namespace adsdk {

const char* AdUnitStateName(AdUnitState state) {
    switch (state) {
        case AdUnitState::NotLoaded:
            return "not loaded";
        case AdUnitState::Loading:
            return "loading";
        case AdUnitState::Ready:
            return "ready";
        case AdUnitState::Showing:
            return "showing";
        case AdUnitState::Failed:
            return "failed";
    }
    return "unknown";
}

}  // namespace adsdk
