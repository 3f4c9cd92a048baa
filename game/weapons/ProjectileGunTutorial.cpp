#include "game/weapons/ProjectileGunTutorial.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/run/MissingReference.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponSettingCheck.h"
#include "kits/touch/Input.h"

namespace game {

using engine::Vector3;
using touch::Input;
using touch::KeyCode;

IRONWAY_COMPONENT(ProjectileGunTutorial) {
    r.field("bullet", &ProjectileGunTutorial::bullet);
    r.field("shootForce", &ProjectileGunTutorial::shootForce);
    r.field("upwardForce", &ProjectileGunTutorial::upwardForce);
    r.field("timeBetweenShooting", &ProjectileGunTutorial::timeBetweenShooting);
    r.field("spread", &ProjectileGunTutorial::spread);
    r.field("reloadTime", &ProjectileGunTutorial::reloadTime);
    r.field("timeBetweenShots", &ProjectileGunTutorial::timeBetweenShots);
    r.field("magazineSize", &ProjectileGunTutorial::magazineSize);
    r.field("bulletsPerTap", &ProjectileGunTutorial::bulletsPerTap);
    r.field("allowButtonHold", &ProjectileGunTutorial::allowButtonHold);
    r.field("bulletsLeft", &ProjectileGunTutorial::bulletsLeft);
    r.field("bulletsShot", &ProjectileGunTutorial::bulletsShot);
    r.field("playerRb", &ProjectileGunTutorial::playerRb);
    r.field("recoilForce", &ProjectileGunTutorial::recoilForce);
    r.field("shooting", &ProjectileGunTutorial::shooting);
    r.field("readyToShoot", &ProjectileGunTutorial::readyToShoot);
    r.field("reloading", &ProjectileGunTutorial::reloading);
    r.field("fpsCam", &ProjectileGunTutorial::fpsCam);
    r.field("attackPoint", &ProjectileGunTutorial::attackPoint);
    r.field("muzzleFlash", &ProjectileGunTutorial::muzzleFlash);
    r.field("ammunitionDisplay", &ProjectileGunTutorial::ammunitionDisplay);
    r.field("allowInvoke", &ProjectileGunTutorial::allowInvoke);
    r.method("MyInput", &ProjectileGunTutorial::MyInput);
    r.method("Shoot", &ProjectileGunTutorial::Shoot);
    r.method("ResetShot", &ProjectileGunTutorial::ResetShot);
    r.method("Reload", &ProjectileGunTutorial::Reload);
    r.method("ReloadFinished", &ProjectileGunTutorial::ReloadFinished);
}

void ProjectileGunTutorial::Awake() {
    bulletsLeft = magazineSize;
    readyToShoot = true;
}

void ProjectileGunTutorial::Update() {
    MyInput();
    if (ammunitionDisplay)
        ammunitionDisplay->text = AmmunitionText(bulletsLeft, magazineSize, bulletsPerTap);
}

void ProjectileGunTutorial::MyInput() {
    shooting = allowButtonHold ? Input::GetMouseButton(0) : Input::GetMouseButtonDown(0);
    if (Input::GetKeyDown(KeyCode::R) && bulletsLeft < magazineSize && !reloading) Reload();
    // Pulling the trigger on an empty magazine reloads it.
    if (readyToShoot && shooting && !reloading && bulletsLeft <= 0) Reload();
    if (readyToShoot && shooting && !reloading && bulletsLeft > 0) {
        bulletsShot = 0;
        Shoot();
    }
}

bool ProjectileGunTutorial::CanShoot() const {
    if (!bullet) ReportMissing(*this, "bullet");
    if (!fpsCam) ReportMissing(*this, "fpsCam");
    if (!attackPoint) ReportMissing(*this, "attackPoint");
    if (!playerRb) ReportMissing(*this, "playerRb");
    bool counts = RequireAboveZero(*this, "magazineSize", static_cast<float>(magazineSize)) &
                  RequireAboveZero(*this, "bulletsPerTap", static_cast<float>(bulletsPerTap));
    return bullet && fpsCam && attackPoint && playerRb && counts;
}

void ProjectileGunTutorial::Shoot() {
    if (!CanShoot()) return;
    readyToShoot = false;

    const Vector3 muzzle = attackPoint->position();
    const Vector3 aim = AimPoint(*fpsCam) - muzzle;
    const float x = engine::Random::Range(-spread, spread);
    const float y = engine::Random::Range(-spread, spread);
    const Vector3 direction = engine::math::Normalized(aim + Vector3(x, y, 0.0f));

    engine::GameObject* projectile = LaunchProjectile(*this, *bullet, muzzle, direction, shootForce,
                                                      fpsCam->transform().up(), upwardForce);
    if (!projectile) return;
    if (muzzleFlash) engine::Instantiate(*muzzleFlash, muzzle, engine::math::kIdentity);

    bulletsLeft -= 1;
    bulletsShot += 1;
    if (allowInvoke) {
        Invoke("ResetShot", timeBetweenShooting);
        allowInvoke = false;
        playerRb->AddForce(-direction * recoilForce, engine::ForceMode::Impulse);
    }
    if (bulletsShot < bulletsPerTap && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

void ProjectileGunTutorial::ResetShot() {
    readyToShoot = true;
    allowInvoke = true;
}

void ProjectileGunTutorial::Reload() {
    reloading = true;
    Invoke("ReloadFinished", reloadTime);
}

void ProjectileGunTutorial::ReloadFinished() {
    bulletsLeft = magazineSize;
    reloading = false;
}

}  // namespace game
