/*
 * Toggles a settings canvas with Tab and switches the game's controls to match. A press applies
 * the new state to the canvas, cursor, view and gun at once, while the flag it was derived from
 * flips in a delayed call.
 */
#include "game/weapons/GunSettings.h"

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "game/core/MissingReference.h"
#include "game/player/playerMovement.h"
#include "game/weapons/ProjectileGun.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/Input.h"

namespace game {

IRONWAY_COMPONENT(GunSettings) {
    r.field("fpsMovement", &GunSettings::fpsMovement);
    r.field("gun", &GunSettings::gun);
    r.field("canvas", &GunSettings::canvas);
    r.field("active", &GunSettings::active);
    r.method("Switch", &GunSettings::Switch);
}

// Replaces whatever canvas was assigned in the editor with the one on this object.
void GunSettings::Start() {
    canvas = GetComponent<engine::Canvas>();
}

void GunSettings::Update() {
    if (!touch::Input::GetKeyDown(touch::KeyCode::Tab)) return;
    // Tested before anything changes, so a missing reference can't leave the panel half switched,
    // such as shown with shooting still enabled.
    if (!canvas || !fpsMovement || !gun) {
        ReportMissing(*this, !canvas ? "canvas" : !fpsMovement ? "fpsMovement" : "gun");
        return;
    }
    const bool opening = !active;
    canvas->SetEnabled(opening);
    touch::Cursor::visible = opening;
    touch::Cursor::lockState =
        opening ? touch::CursorLockMode::None : touch::CursorLockMode::Locked;
    fpsMovement->lockLook = opening;
    gun->shootingEnabled = !opening;
    // The flag follows a little later, so two presses in a quick row cancel out.
    Invoke("Switch", 0.1f);
}

void GunSettings::Switch() {
    active = !active;
}

}  // namespace game
