// What ProjectileGun and ProjectileGunTutorial share: the fields, the trigger and reload
// input, the launch of one projectile at the view centre with the muzzle flash, the recoil
// of the shot that schedules the gate's reset, and the magazine. Each gun adds its burst
// counting, its spread, its delayed-call names, when it is armed and its label.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/weapons/SharedFields.h"

namespace engine {
class Camera;
class Rigidbody;
class Text;
}  // namespace engine

namespace game {

class ProjectileGunBase : public engine::Component {
public:
    engine::Ref<engine::GameObject> bullet;
    float shootForce = 0.0f;
    float upwardForce = 0.0f;
    float timeBetweenShooting = 0.0f;
    float spread = 0.0f;
    float reloadTime = 0.0f;
    float timeBetweenShots = 0.0f;
    int magazineSize = 0;
    int bulletsPerTap = 0;
    bool allowButtonHold = false;
    int bulletsLeft = 0;
    int bulletsShot = 0;
    engine::Ref<engine::Rigidbody> playerRb;
    float recoilForce = 0.0f;
    bool shooting = false;
    bool readyToShoot = false;
    bool reloading = false;
    engine::Ref<engine::Camera> fpsCam;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::Transform> attackPoint;
    // False exactly while a shot-reset is pending.
    bool allowInvoke = true;

    void Reload();

    // Registers the fields both guns list in the same order, bullet to fpsCam.
    template <class Gun>
    static void DescribeSharedRun(SharedFields<Gun>& r);

protected:
    void Arm();
    void RefillMagazine();
    // Reads the trigger into `shooting` and starts a reload on R.
    void ReadInput();
    bool TriggerPulled() const { return readyToShoot && shooting && !reloading; }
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

private:
    // The delayed call that ends a reload.
    virtual const char* ReloadCompletion() const = 0;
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
