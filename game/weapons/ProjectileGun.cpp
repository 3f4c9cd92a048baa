/*
 * Runs a projectile gun from the trigger to the ammunition label, with setters that retune it
 * during play. Update reads the input, which may start a burst, and then rewrites the label. Shoot
 * fires one projectile and schedules itself again until the burst count or the magazine runs out.
 * ShotReset, scheduled through CountShot, reopens the gate for the next trigger pull.
 */
#include "game/weapons/ProjectileGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"
#include "game/weapons/CustomProjectiles.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/SliderRounding.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

IRONWAY_COMPONENT(ProjectileGun) {
    SharedFields<ProjectileGun> shared(r);
    r.field("shootingEnabled", &ProjectileGun::shootingEnabled);
    ProjectileGunBase::DescribeSharedRun(shared);
    shared.field("muzzleFlash", &ProjectileGun::muzzleFlash);
    shared.field("attackPoint", &ProjectileGun::attackPoint);
    r.field("text", &ProjectileGun::text);
    shared.field("allowInvoke", &ProjectileGun::allowInvoke);
    // The delayed calls refer to Shoot, ShotReset and ReloadingFinished by these strings, so a
    // rename has to change both places.
    r.method("MyInput", &ProjectileGun::MyInput);
    r.method("Shoot", &ProjectileGun::Shoot);
    r.method("ShotReset", &ProjectileGun::ShotReset);
    shared.method("Reload", &ProjectileGun::Reload);
    r.method("ReloadingFinished", &ProjectileGun::ReloadingFinished);
    r.method("SetShootForce", &ProjectileGun::SetShootForce);
    r.method("SetUpwardForce", &ProjectileGun::SetUpwardForce);
    r.method("SetFireRate", &ProjectileGun::SetFireRate);
    r.method("SetSpread", &ProjectileGun::SetSpread);
    r.method("SetMagazinSize", &ProjectileGun::SetMagazinSize);
    r.method("SetBulletsPerTap", &ProjectileGun::SetBulletsPerTap);
}

void ProjectileGun::Start() {
    Arm();
}

void ProjectileGun::Update() {
    MyInput();
    // The input has been handled by now, so a gun without a label still fires.
    if (!text) {
        ReportMissing(*this, "text");
        return;
    }
    text->text = AmmunitionText(bulletsLeft, magazineSize, bulletsPerTap);
}

void ProjectileGun::MyInput() {
    ReadInput();
    if (TriggerPulled() && bulletsLeft > 0) {
        bulletsShot = bulletsPerTap;
        Shoot();
    }
}

void ProjectileGun::Shoot() {
    // Tested here and not in MyInput, so that the delayed shots of a running burst stop too once
    // the flag is cleared.
    if (!shootingEnabled) return;
    if (!CanShoot(/*needsMuzzleFlash=*/true)) return;
    engine::Vector3 direction;
    engine::GameObject* projectile = Launch(/*spreadInDepth=*/true, direction);
    if (!projectile) return;
    if (auto* custom = projectile->GetComponent<CustomProjectiles>()) custom->activated = true;
    Flash();
    bulletsShot -= 1;
    CountShot(direction, "ShotReset");
    // With bulletsPerTap 3 the count goes 3, 2, 1 and stops at 0; with only two bullets left the
    // burst ends after the second shot.
    if (bulletsShot > 0 && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

void ProjectileGun::ShotReset() {
    readyToShoot = true;
    allowInvoke = true;
}

void ProjectileGun::ReloadingFinished() {
    RefillMagazine();
}

void ProjectileGun::SetShootForce(float v) {
    shootForce = v;
}
void ProjectileGun::SetUpwardForce(float v) {
    upwardForce = v;
}
void ProjectileGun::SetFireRate(float v) {
    // Zero would divide by zero below; a value of 4 gives 2 / 4 = 0.5 seconds between shots.
    if (!RequireAboveZero(*this, "SetFireRate's value", v)) return;
    timeBetweenShooting = 2.0f / v;
}
void ProjectileGun::SetSpread(float v) {
    spread = v;
}
// Leaves bulletsLeft alone; the new size is filled in by the next reload.
void ProjectileGun::SetMagazinSize(float v) {
    magazineSize = RoundHalfToEven(v);
}
// Anything from 0 to 0.5 rounds to 0, and CanShoot then refuses to fire.
void ProjectileGun::SetBulletsPerTap(float v) {
    bulletsPerTap = RoundHalfToEven(v);
}

}  // namespace game
