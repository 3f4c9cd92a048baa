/*
 * Holds the steps of a projectile shot that the concrete guns call in order from their own Shoot:
 * CanShoot, Launch, Flash, CountShot. CanShoot comes first because the later steps use the camera,
 * muzzle and player body without testing them. Launch hands back the scattered direction, which
 * CountShot reverses for the recoil.
 */
#include "game/weapons/ProjectileGunBase.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

using engine::Vector3;

bool ProjectileGunBase::CanShoot(bool needsMuzzleFlash) const {
    if (!bullet) ReportMissing(*this, "bullet");
    if (!fpsCam) ReportMissing(*this, "fpsCam");
    if (!attackPoint) ReportMissing(*this, "attackPoint");
    if (needsMuzzleFlash && !muzzleFlash) ReportMissing(*this, "muzzleFlash");
    if (!playerRb) ReportMissing(*this, "playerRb");
    // The single & evaluates both sides, so two bad counts are both reported; && would stop at the
    // first.
    bool counts = RequireAboveZero(*this, "magazineSize", static_cast<float>(magazineSize)) &
                  RequireAboveZero(*this, "bulletsPerTap", static_cast<float>(bulletsPerTap));
    return bullet && fpsCam && attackPoint && (muzzleFlash || !needsMuzzleFlash) && playerRb &&
           counts;
}

engine::GameObject* ProjectileGunBase::Launch(bool spreadInDepth, Vector3& direction) {
    readyToShoot = false;
    const Vector3 muzzle = attackPoint->position();
    const Vector3 aim = AimPoint(*fpsCam) - muzzle;
    // The offset goes onto the unnormalised vector: far targets scatter less in angle.
    const float x = engine::Random::Range(-spread, spread);
    const float y = engine::Random::Range(-spread, spread);
    const float z = spreadInDepth ? engine::Random::Range(-spread, spread) : 0.0f;
    // An offset of 1 turns the aim by about 6 degrees at 10 units but about 1 degree at 50.
    // Normalising afterwards keeps the distance out of the launch force.
    direction = engine::math::Normalized(aim + Vector3(x, y, z));
    return LaunchProjectile(*this, *bullet, muzzle, direction, shootForce, fpsCam->transform().up(),
                            upwardForce);
}

void ProjectileGunBase::Flash() {
    if (muzzleFlash)
        engine::Instantiate(*muzzleFlash, attackPoint->position(), engine::math::kIdentity);
}

void ProjectileGunBase::CountShot(const Vector3& direction, const char* shotReset) {
    bulletsLeft -= 1;
    // With shots at 0, 0.1 and 0.2 seconds and a reset after 0.5, only the first schedules and
    // recoils. A burst that outlasts the reset does both again on its next shot.
    if (allowInvoke) {
        Invoke(shotReset, timeBetweenShooting);
        allowInvoke = false;
        playerRb->AddForce(-direction * recoilForce, engine::ForceMode::Impulse);
    }
}

}  // namespace game
