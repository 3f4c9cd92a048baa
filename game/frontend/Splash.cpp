/*
 * Runs a splash on two independent timers, both started in Start, with no input from the player.
 */
#include "game/frontend/Splash.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneTable.h"
#include "game/frontend/ScreenHelpers.h"

namespace game {

IRONWAY_COMPONENT(Splash) {
    r.field("splashPanel", &Splash::splashPanel);
    r.field("audioSource", &Splash::audioSource);
    r.method("EnableSplashPanel", &Splash::EnableSplashPanel);
    r.method("LoadScene", &Splash::LoadScene);
}

void Splash::Start() {
    // Both delays count from Start, so the panel is up for 4.3 s (5.0 - 0.7) before the menu load.
    Invoke("EnableSplashPanel", 0.7f);
    Invoke("LoadScene", 5.0f);
}

void Splash::EnableSplashPanel() {
    SetShown(*this, splashPanel, "splashPanel", true);
}

void Splash::LoadScene() {
    scenes::Load(scenes::kMainMenu);
}

}  // namespace game
