/*
 * Plain functions are placed in the kit's hook table, so the kit can reach the game's boss,
 * dialogs and saved weapon choice through pointers. The two hit hooks act only when the struck
 * object itself carries a ShootingAiTut. DeathFade is a routine spread over many frames, and it
 * leaves the game slowed when it ends.
 */
#include "game/run/FpsKitHooks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Image.h"
#include "game/core/MissingReference.h"
#include "game/enemies/ShootingAiTut.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunServices.h"
#include "kits/fpskit/ArrowObject.h"
#include "kits/fpskit/KitHooks.h"
#include "kits/fpskit/LevelLoadFade.h"
#include "kits/fpskit/PlayerWeapons.h"
#include "kits/fpskit/WeaponBehavior.h"

namespace game {

namespace {
// Death, like every dialog that stops the run, slows the game a thousandfold.
constexpr float kPausedTimeScale = 0.001f;
// The weapon screen's first weapon is the kit's weapon 2.
constexpr int kFirstScreenWeapon = 2;

// Initialising this constant runs Install during static initialisation; the comma expression
// discards the call's result and yields true.
[[maybe_unused]] const bool kInstalled = (FpsKitHooks::Install(), true);
}  // namespace

void FpsKitHooks::Install() {
    fpskit::KitHooks& hooks = fpskit::Hooks();
    hooks.weaponHit = &FpsKitHooks::WeaponHit;
    hooks.arrowHit = &FpsKitHooks::ArrowHit;
    hooks.deathFade = &FpsKitHooks::DeathFade;
    hooks.firstWeapon = &FpsKitHooks::FirstWeapon;
}

void FpsKitHooks::WeaponHit(fpskit::WeaponBehavior& weapon, const engine::RaycastHit& hit) {
    // A hit without a collider has no object to search for the boss, so it is ignored.
    if (!hit.collider) return;
    if (auto* boss = hit.collider->gameObject().GetComponent<ShootingAiTut>()) {
        boss->TakeDamage(weapon.damageAmt);
    }
}

void FpsKitHooks::ArrowHit(fpskit::ArrowObject& /*arrow*/, engine::GameObject& struck) {
    if (auto* boss = struck.GetComponent<ShootingAiTut>()) boss->TakeDamage(kArrowDamage);
}

engine::Routine FpsKitHooks::DeathFade(fpskit::LevelLoadFade& fader, float fadeLength) {
    if (!fader.fadeImage) {
        ReportMissing(fader, "fadeImage");
        co_return;
    }
    engine::Color colour = fader.fadeImage->color;
    // Starts fully transparent while keeping the image's own red, green and blue.
    colour.w = 0.0f;
    fader.fadeImage->color = colour;
    float elapsed = 0.0f;
    while (elapsed < fadeLength) {
        elapsed += engine::Time::deltaTime();
        // Alpha is the elapsed share of the fade: 0.5 of 2 seconds gives 0.25. The clamp holds it
        // at 1 when the last frame overshoots. A fadeLength of zero skips the loop and goes
        // straight to the dialog.
        colour.w = fadeLength > 0.0f ? std::clamp(elapsed / fadeLength, 0.0f, 1.0f) : 0.0f;
        // Checked again on each pass because the image may have gone while the routine was waiting
        // for the frame.
        if (!fader.fadeImage) co_return;
        fader.fadeImage->color = colour;
        co_await engine::WaitForFrame();
    }

    // Slowed only after the loop, since the fade advances by deltaTime and would crawl at this
    // scale.
    engine::Time::SetTimeScale(kPausedTimeScale);
    GameManager* run = GameManager::instance.get();
    // A missing controller or dialog is logged without returning, so the fade object is still
    // switched off below.
    if (!run) {
        engine::LogError("FpsKitHooks: the player died with no run controller; no dialog");
    } else if (run_services::IsCareerMode()) {
        if (run->GameOverDilog)
            run->GameOverDilog->SetActive(true);
        else
            ReportMissing(*run, "GameOverDilog");
    } else if (run_services::IsFreeMode()) {
        if (run->GameOverDilog2)
            run->GameOverDilog2->SetActive(true);
        else
            ReportMissing(*run, "GameOverDilog2");
    }

    co_await engine::WaitForSeconds{1.0f};
    if (fader.LevelLoadFadeobj)
        fader.LevelLoadFadeobj->SetActive(false);
    else
        ReportMissing(fader, "LevelLoadFadeobj");
}

int FpsKitHooks::FirstWeapon(fpskit::PlayerWeapons& /*holder*/) {
    // The saved selection counts from the first screen weapon: 0 gives kit weapon 2, and 1 gives
    // weapon 3.
    return PlayerPrefsManager::GetCurrentlySelectedPlayer() + kFirstScreenWeapon;
}

}  // namespace game
