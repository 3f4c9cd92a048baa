// What the ad network puts on the screen, as ordinary screen widgets on a canvas of its own
// that survives scene loads: the banner and MREC views, the full-screen ad with its
// countdown and close button, and the mediation debugger panel.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
class Text;
}  // namespace engine

namespace adsdk {

class AdSdk;

class AdOverlay {
public:
    static constexpr const char* kCanvasName = "AdCanvas";
    static constexpr int kSortingOrder = 1000;  // above every screen of the game

    explicit AdOverlay(engine::World& world) : mWorld(world) {}

    // Builds the canvas on first use (and again if something removed it).
    void Ensure();
    bool built() const { return bool(mRoot); }
    // Shows what the SDK's state says should be on screen.
    void Sync(const AdSdk& sdk);

private:
    // Tells the screen which strips the shown banner and MREC cover.
    void ReserveViewAreas();

    engine::World& mWorld;
    engine::Ref<engine::GameObject> mRoot;
    engine::Ref<engine::GameObject> mBanner;
    engine::Ref<engine::GameObject> mMRec;
    engine::Ref<engine::GameObject> mFullScreen;
    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mCountdown;
    engine::Ref<engine::GameObject> mDebugger;
    engine::Ref<engine::Text> mDebuggerLines;
};

}  // namespace adsdk
