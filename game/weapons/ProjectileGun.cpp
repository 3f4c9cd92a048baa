#include "game/weapons/ProjectileGun.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/run/MissingReference.h"
#include "game/weapons/CustomProjectiles.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/SliderRounding.h"
#include "game/weapons/WeaponSettingCheck.h"
#include "kits/touch/Input.h"

namespace game {

using engine::Vector3;
using touch::Input;
using touch::KeyCode;

IRONWAY_COMPONENT(ProjectileGun) {
    r.field("shootingEnabled", &ProjectileGun::shootingEnabled);
    r.field("bullet", &ProjectileGun::bullet);
    r.field("shootForce", &ProjectileGun::shootForce);
    r.field("upwardForce", &ProjectileGun::upwardForce);
    r.field("timeBetweenShooting", &ProjectileGun::timeBetweenShooting);
    r.field("spread", &ProjectileGun::spread);
    r.field("reloadTime", &ProjectileGun::reloadTime);
    r.field("timeBetweenShots", &ProjectileGun::timeBetweenShots);
    r.field("magazineSize", &ProjectileGun::magazineSize);
    r.field("bulletsPerTap", &ProjectileGun::bulletsPerTap);
    r.field("allowButtonHold", &ProjectileGun::allowButtonHold);
    r.field("bulletsLeft", &ProjectileGun::bulletsLeft);
    r.field("bulletsShot", &ProjectileGun::bulletsShot);
    r.field("playerRb", &ProjectileGun::playerRb);
    r.field("recoilForce", &ProjectileGun::recoilForce);
    r.field("shooting", &ProjectileGun::shooting);
    r.field("readyToShoot", &ProjectileGun::readyToShoot);
    r.field("reloading", &ProjectileGun::reloading);
    r.field("fpsCam", &ProjectileGun::fpsCam);
    r.field("muzzleFlash", &ProjectileGun::muzzleFlash);
    r.field("attackPoint", &ProjectileGun::attackPoint);
    r.field("text", &ProjectileGun::text);
    r.field("allowInvoke", &ProjectileGun::allowInvoke);
    r.method("MyInput", &ProjectileGun::MyInput);
    r.method("Shoot", &ProjectileGun::Shoot);
    r.method("ShotReset", &ProjectileGun::ShotReset);
    r.method("Reload", &ProjectileGun::Reload);
    r.method("ReloadingFinished", &ProjectileGun::ReloadingFinished);
    r.method("SetShootForce", &ProjectileGun::SetShootForce);
    r.method("SetUpwardForce", &ProjectileGun::SetUpwardForce);
    r.method("SetFireRate", &ProjectileGun::SetFireRate);
    r.method("SetSpread", &ProjectileGun::SetSpread);
    r.method("SetMagazinSize", &ProjectileGun::SetMagazinSize);
    r.method("SetBulletsPerTap", &ProjectileGun::SetBulletsPerTap);
}

void ProjectileGun::Start() {
    readyToShoot = true;
    bulletsLeft = magazineSize;
}

void ProjectileGun::Update() {
    MyInput();
    if (!text) {
        ReportMissing(*this, "text");
        return;
    }
    text->text = AmmunitionText(bulletsLeft, magazineSize, bulletsPerTap);
}

void ProjectileGun::MyInput() {
    shooting = allowButtonHold ? Input::GetMouseButton(0) : Input::GetMouseButtonDown(0);
    if (Input::GetKeyDown(KeyCode::R) && bulletsLeft < magazineSize && !reloading) Reload();
    if (readyToShoot && shooting && !reloading && bulletsLeft > 0) {
        bulletsShot = bulletsPerTap;
        Shoot();
    }
}

bool ProjectileGun::CanShoot() const {
    if (!bullet) ReportMissing(*this, "bullet");
    if (!fpsCam) ReportMissing(*this, "fpsCam");
    if (!attackPoint) ReportMissing(*this, "attackPoint");
    if (!muzzleFlash) ReportMissing(*this, "muzzleFlash");
    if (!playerRb) ReportMissing(*this, "playerRb");
    bool counts = RequireAboveZero(*this, "magazineSize", static_cast<float>(magazineSize)) &
                  RequireAboveZero(*this, "bulletsPerTap", static_cast<float>(bulletsPerTap));
    return bullet && fpsCam && attackPoint && muzzleFlash && playerRb && counts;
}

void ProjectileGun::Shoot() {
    if (!shootingEnabled) return;
    if (!CanShoot()) return;
    readyToShoot = false;

    const Vector3 muzzle = attackPoint->position();
    const Vector3 aim = AimPoint(*fpsCam) - muzzle;
    // The offset goes onto the unnormalised vector: far targets scatter less in angle.
    const float x = engine::Random::Range(-spread, spread);
    const float y = engine::Random::Range(-spread, spread);
    const float z = engine::Random::Range(-spread, spread);
    const Vector3 direction = engine::math::Normalized(aim + Vector3(x, y, z));

    const Vector3 cameraUp = fpsCam->transform().up();
    engine::GameObject* projectile =
        LaunchProjectile(*this, *bullet, muzzle, direction, shootForce, cameraUp, upwardForce);
    if (!projectile) return;
    if (auto* custom = projectile->GetComponent<CustomProjectiles>()) custom->activated = true;
    engine::Instantiate(*muzzleFlash, muzzle, engine::math::kIdentity);

    bulletsLeft -= 1;
    bulletsShot -= 1;
    // Only a shot that schedules a reset kicks: a quick burst recoils once.
    if (allowInvoke) {
        Invoke("ShotReset", timeBetweenShooting);
        allowInvoke = false;
        playerRb->AddForce(-direction * recoilForce, engine::ForceMode::Impulse);
    }
    if (bulletsShot > 0 && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

void ProjectileGun::ShotReset() {
    readyToShoot = true;
    allowInvoke = true;
}

void ProjectileGun::Reload() {
    reloading = true;
    Invoke("ReloadingFinished", reloadTime);
}

void ProjectileGun::ReloadingFinished() {
    bulletsLeft = magazineSize;
    reloading = false;
}

void ProjectileGun::SetShootForce(float v) {
    shootForce = v;
}
void ProjectileGun::SetUpwardForce(float v) {
    upwardForce = v;
}
void ProjectileGun::SetFireRate(float v) {
    if (!RequireAboveZero(*this, "SetFireRate's value", v)) return;
    timeBetweenShooting = 2.0f / v;
}
void ProjectileGun::SetSpread(float v) {
    spread = v;
}
void ProjectileGun::SetMagazinSize(float v) {
    magazineSize = RoundHalfToEven(v);
}
void ProjectileGun::SetBulletsPerTap(float v) {
    bulletsPerTap = RoundHalfToEven(v);
}

}  // namespace game
