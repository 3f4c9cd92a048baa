/*
 * Fades a full-screen image by changing its alpha in coroutines, and carries out the player's
 * getting up. FadeAndLoadLevel is the way in: it sets the colour, activates the objects and starts
 * one routine, which is FadeIn, the game's deathFade hook or FadeOut; no level is loaded here.
 * GetUp is called on the fader a death left behind. It finds the player through the main camera
 * and starts a second fader, copied from the player's template, before it restores health, looking
 * and the rotation lock.
 */
#include "kits/fpskit/LevelLoadFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "kits/fpskit/CameraControl.h"
#include "kits/fpskit/FPSPlayer.h"
#include "kits/fpskit/KitHooks.h"
#include "kits/fpskit/KitLog.h"
#include "kits/fpskit/MouseLook.h"

namespace fpskit {

IRONWAY_COMPONENT(LevelLoadFade) {
    r.field("fadeImage", &LevelLoadFade::fadeImage);
    r.field("LevelLoadFadeobj", &LevelLoadFade::LevelLoadFadeobj);
    r.method("GetUp", &LevelLoadFade::GetUp);
}

namespace {
constexpr float kGetUpFadeLength = 2.0f;
constexpr float kFullHealth = 100.0f;
}  // namespace

void LevelLoadFade::Awake() {
    if (!LevelLoadFadeobj) LevelLoadFadeobj = &gameObject();
}

void LevelLoadFade::FadeAndLoadLevel(const engine::Color& colour, float fadeLength, bool fadeIn) {
    if (!fadeImage) {
        ReportMissingField(*this, "fadeImage");
        return;
    }
    fadeImage->color = colour;
    // Both objects are activated before a routine starts, because LevelLoadFadeobj may be set to
    // an object other than the one carrying this component.
    if (LevelLoadFadeobj) LevelLoadFadeobj->SetActive(true);
    gameObject().SetActive(true);
    if (fadeIn) {
        StartCoroutine(FadeIn(fadeLength));
    } else if (Hooks().deathFade) {
        StartCoroutine(Hooks().deathFade(*this, fadeLength));
    } else {
        StartCoroutine(FadeOut(fadeLength));
    }
}

// Alpha falls in a straight line from its starting value: from 1 over 2 s, it is 1 * (1 - 0.25) =
// 0.75 after 0.5 s. The wait comes before the first change, so the full colour is there for a
// frame. The image is checked again after each wait, since it may be gone by then. A length of
// zero skips the loop and clears at once.
engine::Routine LevelLoadFade::FadeIn(float fadeLength) {
    float elapsed = 0.0f;
    const float start = fadeImage ? fadeImage->color.w : 0.0f;
    while (elapsed < fadeLength) {
        co_await engine::WaitForFrame();
        elapsed += engine::Time::deltaTime();
        if (!fadeImage) co_return;
        fadeImage->color.w = start * (1.0f - std::clamp(elapsed / fadeLength, 0.0f, 1.0f));
    }
    if (fadeImage) fadeImage->color.w = 0.0f;
    // A clear fader has done its work; the next fade brings its own.
    engine::World::current().Destroy(&gameObject());
}

// Alpha rises from 0, reaching 0.25 after 0.5 s of a 2 s fade. Unlike FadeIn, it does not destroy
// the object at the end: the screen stays covered and the fader remains for GetUp to be called on.
engine::Routine LevelLoadFade::FadeOut(float fadeLength) {
    float elapsed = 0.0f;
    fadeImage->color.w = 0.0f;
    while (elapsed < fadeLength) {
        elapsed += engine::Time::deltaTime();
        if (!fadeImage) co_return;
        fadeImage->color.w = std::clamp(elapsed / fadeLength, 0.0f, 1.0f);
        co_await engine::WaitForFrame();
    }
}

// Goes from the main camera to its CameraControl, then to playerObj and its FPSPlayer. Each
// missing link is logged and ends the call, and up to the making of the new fader nothing on the
// player has been changed.
void LevelLoadFade::GetUp() {
    engine::Camera* camera = engine::Camera::main();
    auto* control = camera ? camera->GetComponent<CameraControl>() : nullptr;
    if (!control) {
        engine::LogError("LevelLoadFade: the main camera has no CameraControl; nobody gets up");
        return;
    }
    if (!control->playerObj) {
        ReportMissingField(*control, "playerObj");
        return;
    }
    auto* player = control->playerObj->GetComponent<FPSPlayer>();
    if (!player) {
        engine::LogError("LevelLoadFade: \"" + engine::World::PathOf(*control->playerObj) +
                         "\" carries no FPSPlayer; nobody gets up");
        return;
    }
    if (!player->levelLoadFadeObj) {
        ReportMissingField(*player, "levelLoadFadeObj");
        return;
    }
    engine::GameObject* copy = engine::World::current().Instantiate(*player->levelLoadFadeObj);
    auto* fader = copy->GetComponentInChildren<LevelLoadFade>(true);
    if (!fader) {
        ReportMissingField(*player, "levelLoadFadeObj");
        engine::World::current().Destroy(copy);
        return;
    }
    fader->FadeAndLoadLevel({0.0f, 0.0f, 0.0f, 1.0f}, kGetUpFadeLength, true);
    // After a death hitPoints is 0, so this asks for 100. HealPlayer caps the result, so a maximum
    // of 80 gives 80, and it ignores an amount that is not above zero.
    player->HealPlayer(kFullHealth - player->hitPoints);
    if (!player->mouseLookComponent) {
        ReportMissingField(*player, "mouseLookComponent");
        return;
    }
    player->mouseLookComponent->SetEnabled(true);
    auto* body = player->GetComponent<engine::Rigidbody>();
    if (!body) {
        engine::LogError("LevelLoadFade: \"" + engine::World::PathOf(player->gameObject()) +
                         "\" has no Rigidbody to stand upright");
        return;
    }
    // Takes back the release made in FPSPlayer::Die, so that physics no longer turns the body.
    body->freezeRotation = true;
}

}  // namespace fpskit
