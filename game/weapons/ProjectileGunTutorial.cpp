/*
 * Drives a projectile gun that fills its magazine in Awake and reloads itself when the trigger is
 * pulled on an empty one. Update reads the input, starts a burst if the gate is open, and
 * refreshes the read-out if there is one. Shoot repeats through a delayed call, while ResetShot
 * and ReloadFinished end the waits for fire rate and reload.
 */
#include "game/weapons/ProjectileGunTutorial.h"

#include "engine/core/Registry.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/weapons/ProjectileLaunch.h"

namespace game {

IRONWAY_COMPONENT(ProjectileGunTutorial) {
    SharedFields<ProjectileGunTutorial> shared(r);
    ProjectileGunBase::DescribeSharedRun(shared);
    shared.field("attackPoint", &ProjectileGunTutorial::attackPoint);
    shared.field("muzzleFlash", &ProjectileGunTutorial::muzzleFlash);
    r.field("ammunitionDisplay", &ProjectileGunTutorial::ammunitionDisplay);
    shared.field("allowInvoke", &ProjectileGunTutorial::allowInvoke);
    // Shoot, ResetShot and ReloadFinished are also the strings given to the delayed calls; keep
    // the two in step.
    r.method("MyInput", &ProjectileGunTutorial::MyInput);
    r.method("Shoot", &ProjectileGunTutorial::Shoot);
    r.method("ResetShot", &ProjectileGunTutorial::ResetShot);
    shared.method("Reload", &ProjectileGunTutorial::Reload);
    r.method("ReloadFinished", &ProjectileGunTutorial::ReloadFinished);
}

void ProjectileGunTutorial::Awake() {
    Arm();
}

void ProjectileGunTutorial::Update() {
    MyInput();
    if (ammunitionDisplay)
        ammunitionDisplay->text = AmmunitionText(bulletsLeft, magazineSize, bulletsPerTap);
}

void ProjectileGunTutorial::MyInput() {
    ReadInput();
    // Pulling the trigger on an empty magazine reloads it.
    if (TriggerPulled() && bulletsLeft <= 0) Reload();
    if (TriggerPulled() && bulletsLeft > 0) {
        bulletsShot = 0;
        Shoot();
    }
}

void ProjectileGunTutorial::Shoot() {
    // The flash template is optional here: Flash does nothing without one.
    if (!CanShoot(/*needsMuzzleFlash=*/false)) return;
    engine::Vector3 direction;
    engine::GameObject* projectile = Launch(/*spreadInDepth=*/false, direction);
    if (!projectile) return;
    Flash();
    bulletsShot += 1;
    CountShot(direction, "ResetShot");
    // With bulletsPerTap 3 the count reaches 1, 2, 3 and the third shot schedules no other. An
    // empty magazine ends the burst sooner.
    if (bulletsShot < bulletsPerTap && bulletsLeft > 0) Invoke("Shoot", timeBetweenShots);
}

// Both flags go back together: one admits the next trigger pull, the other lets that burst
// schedule its own reset.
void ProjectileGunTutorial::ResetShot() {
    readyToShoot = true;
    allowInvoke = true;
}

void ProjectileGunTutorial::ReloadFinished() {
    RefillMagazine();
}

}  // namespace game
