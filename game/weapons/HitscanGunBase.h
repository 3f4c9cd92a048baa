// What Gun and GunSystem share beyond the magazine: the ray's damage and effects, the
// trigger that starts a burst and one shot of it. Each gun adds how a shot reopens the
// fire-rate gate, the names of its delayed calls, when it is armed and its label.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "game/weapons/MagazineGun.h"
#include "game/weapons/SharedFields.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CamShake;

class HitscanGunBase : public MagazineGun {
public:
    int damage = 0;
    float range = 0.0f;
    engine::Ref<engine::GameObject> bulletHoleGraphic;
    engine::RaycastHit rayHit;
    engine::LayerMask whatIsEnemy;
    engine::Ref<CamShake> camShake;
    float camShakeMagnitude = 0.0f;
    float camShakeDuration = 0.0f;
    // The ammunition counter on screen.
    engine::Ref<engine::Text> text;

    void MyInput();
    // Counts a burst down: bulletsShot is the shots still to come, the one being fired
    // included. Spread goes onto the aim direction's world x and y.
    void Shoot();

    // Registers the fields both guns list first (damage to fpsCam) and last (camShake to
    // text); the effects and the aim fields between them come in each gun's own order.
    template <class Gun>
    static void DescribeLeadingFields(SharedFields<Gun>& r);
    template <class Gun>
    static void DescribeTrailingFields(SharedFields<Gun>& r);

protected:
    // Opens the gate and fills the magazine; a gun without a magazine says so.
    void ArmAndCheck();

private:
    // Called by every shot once it is counted.
    virtual void ScheduleShotReset() = 0;
};

template <class Gun>
void HitscanGunBase::DescribeLeadingFields(SharedFields<Gun>& r) {
    r.field("damage", &HitscanGunBase::damage);
    r.field("timeBetweenShooting", &HitscanGunBase::timeBetweenShooting);
    r.field("spread", &HitscanGunBase::spread);
    r.field("range", &HitscanGunBase::range);
    r.field("reloadTime", &HitscanGunBase::reloadTime);
    r.field("timeBetweenShots", &HitscanGunBase::timeBetweenShots);
    r.field("magazineSize", &HitscanGunBase::magazineSize);
    r.field("bulletsPerTap", &HitscanGunBase::bulletsPerTap);
    r.field("allowButtonHold", &HitscanGunBase::allowButtonHold);
    r.field("bulletsLeft", &HitscanGunBase::bulletsLeft);
    r.field("bulletsShot", &HitscanGunBase::bulletsShot);
    r.field("shooting", &HitscanGunBase::shooting);
    r.field("readyToShoot", &HitscanGunBase::readyToShoot);
    r.field("reloading", &HitscanGunBase::reloading);
    r.field("fpsCam", &HitscanGunBase::fpsCam);
}

template <class Gun>
void HitscanGunBase::DescribeTrailingFields(SharedFields<Gun>& r) {
    r.field("camShake", &HitscanGunBase::camShake);
    r.field("camShakeMagnitude", &HitscanGunBase::camShakeMagnitude);
    r.field("camShakeDuration", &HitscanGunBase::camShakeDuration);
    r.field("text", &HitscanGunBase::text);
}

}  // namespace game
