/*
 * Supplies the parts of the shared hitscan gun that are specific to this one. Each frame the input
 * step runs first, so the label shows the ammunition left after a shot fired in that frame. The
 * base's shot calls back into the reset scheduling here.
 */
#include "game/weapons/Gun.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"
#include "game/run/CamShake.h"

namespace game {

IRONWAY_COMPONENT(Gun) {
    SharedFields<Gun> shared(r);
    HitscanGunBase::DescribeLeadingFields(shared);
    shared.field("muzzleFlash", &Gun::muzzleFlash);
    shared.field("bulletHoleGraphic", &Gun::bulletHoleGraphic);
    shared.field("attackPoint", &Gun::attackPoint);
    shared.field("whatIsEnemy", &Gun::whatIsEnemy);
    HitscanGunBase::DescribeTrailingFields(shared);
    r.field("allowInvoke", &Gun::allowInvoke);
    shared.method("Shoot", &Gun::Shoot);
    // Delayed calls find their method by these strings, so they must match the names in Invoke and
    // ReloadCompletion.
    r.method("ShotReset", &Gun::ShotReset);
    shared.method("Reload", &Gun::Reload);
    r.method("ReloadingFinished", &Gun::ReloadingFinished);
}

void Gun::Start() {
    ArmAndCheck();
}

void Gun::Update() {
    MyInput();
    if (text)
        text->text = fmt::format("{} / {}", bulletsLeft, magazineSize);
    else
        ReportMissing(*this, "text");
}

// With timeBetweenShooting 0.5 and burst shots at 0, 0.1 and 0.2 s, only the first schedules a
// reset, due at 0.5 s.
void Gun::ScheduleShotReset() {
    if (allowInvoke) {
        Invoke("ShotReset", timeBetweenShooting);
        allowInvoke = false;
    }
}

void Gun::ShotReset() {
    readyToShoot = true;
    allowInvoke = true;
}

void Gun::ReloadingFinished() {
    RefillMagazine();
}

}  // namespace game
