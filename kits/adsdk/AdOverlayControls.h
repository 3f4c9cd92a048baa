// The player's hands on the ads on screen: the close button, taps on an ad, the debugger's
// close button. Sits on the ad canvas; its buttons call these methods by name.
#pragma once

#include "engine/core/Component.h"

namespace adsdk {

class AdOverlayControls : public engine::Component {
public:
    void CloseAd();
    void ClickAd();
    void ClickBanner();
    void ClickMRec();
    void CloseMediationDebugger();
};

}  // namespace adsdk
