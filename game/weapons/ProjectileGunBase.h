// What ProjectileGun and ProjectileGunTutorial share beyond the magazine: the launch of one
// projectile at the view centre with the muzzle flash, and the recoil of the shot that
// schedules the gate's reset. Each gun adds its burst counting, its spread, its delayed-call
// names, when it is armed and its label.
#pragma once

#include "engine/core/Math.h"
#include "game/weapons/MagazineGun.h"
#include "game/weapons/SharedFields.h"

namespace engine {
class Camera;
class Rigidbody;
class Text;
}  // namespace engine

namespace game {

class ProjectileGunBase : public MagazineGun {
public:
    engine::Ref<engine::GameObject> bullet;
    float shootForce = 0.0f;
    float upwardForce = 0.0f;
    engine::Ref<engine::Rigidbody> playerRb;
    float recoilForce = 0.0f;
    // False exactly while a shot-reset is pending.
    bool allowInvoke = true;

    // Registers the fields both guns list in the same order, bullet to fpsCam.
    template <class Gun>
    static void DescribeSharedRun(SharedFields<Gun>& r);

protected:
    // The references and counts a shot needs; reported once each when missing or not positive.
    bool CanShoot(bool needsMuzzleFlash) const;
    // Closes the gate and launches one projectile at the view centre, scattered by `spread`
    // on x and y and, with `spreadInDepth`, on z. Null when nothing could be launched.
    engine::GameObject* Launch(bool spreadInDepth, engine::Vector3& direction);
    // Spawns the flash at the muzzle, when there is a template for it.
    void Flash();
    // Counts the bullet; the shot that schedules the reset (delayed call `shotReset`) kicks the
    // player back, so a quick burst recoils once.
    void CountShot(const engine::Vector3& direction, const char* shotReset);
};

template <class Gun>
void ProjectileGunBase::DescribeSharedRun(SharedFields<Gun>& r) {
    r.field("bullet", &ProjectileGunBase::bullet);
    r.field("shootForce", &ProjectileGunBase::shootForce);
    r.field("upwardForce", &ProjectileGunBase::upwardForce);
    r.field("timeBetweenShooting", &ProjectileGunBase::timeBetweenShooting);
    r.field("spread", &ProjectileGunBase::spread);
    r.field("reloadTime", &ProjectileGunBase::reloadTime);
    r.field("timeBetweenShots", &ProjectileGunBase::timeBetweenShots);
    r.field("magazineSize", &ProjectileGunBase::magazineSize);
    r.field("bulletsPerTap", &ProjectileGunBase::bulletsPerTap);
    r.field("allowButtonHold", &ProjectileGunBase::allowButtonHold);
    r.field("bulletsLeft", &ProjectileGunBase::bulletsLeft);
    r.field("bulletsShot", &ProjectileGunBase::bulletsShot);
    r.field("playerRb", &ProjectileGunBase::playerRb);
    r.field("recoilForce", &ProjectileGunBase::recoilForce);
    r.field("shooting", &ProjectileGunBase::shooting);
    r.field("readyToShoot", &ProjectileGunBase::readyToShoot);
    r.field("reloading", &ProjectileGunBase::reloading);
    r.field("fpsCam", &ProjectileGunBase::fpsCam);
}

}  // namespace game
