/*
 * Passes taps on the ad canvas to the current SDK. The component keeps no state, so the SDK is
 * looked up on each tap and a tap without one does nothing.
 */
#include "kits/adsdk/AdOverlayControls.h"

#include "engine/core/Registry.h"
#include "kits/adsdk/AdSdk.h"

namespace adsdk {

IRONWAY_COMPONENT(AdOverlayControls) {
    // The overlay's buttons hold these names as strings, so a rename here must be made there too.
    r.method("CloseAd", &AdOverlayControls::CloseAd);
    r.method("ClickAd", &AdOverlayControls::ClickAd);
    r.method("ClickBanner", &AdOverlayControls::ClickBanner);
    r.method("ClickMRec", &AdOverlayControls::ClickMRec);
    r.method("CloseMediationDebugger", &AdOverlayControls::CloseMediationDebugger);
}

void AdOverlayControls::CloseAd() {
    // Whether an ad was really closed is not passed on; a tap has no use for the answer.
    if (AdSdk* sdk = AdSdk::current()) sdk->CloseShowingAd();
}

void AdOverlayControls::ClickAd() {
    if (AdSdk* sdk = AdSdk::current()) sdk->ClickShowingAd();
}

void AdOverlayControls::ClickBanner() {
    if (AdSdk* sdk = AdSdk::current()) sdk->ClickView(AdFormat::Banner);
}

void AdOverlayControls::ClickMRec() {
    if (AdSdk* sdk = AdSdk::current()) sdk->ClickView(AdFormat::MRec);
}

void AdOverlayControls::CloseMediationDebugger() {
    if (AdSdk* sdk = AdSdk::current()) sdk->HideMediationDebugger();
}

}  // namespace adsdk
