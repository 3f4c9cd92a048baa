// A gun that launches physical projectiles at the point under the view centre, kicks the
// player back, counts its magazine and can be retuned from the settings panel. It is armed
// when the scene starts, scatters in depth too, activates custom projectiles and needs its
// muzzle flash and label.
#pragma once

#include "game/weapons/ProjectileGunBase.h"

namespace game {

class ProjectileGun : public ProjectileGunBase {
public:
    // Cleared by the settings panel while it is open.
    bool shootingEnabled = true;
    engine::Ref<engine::Text> text;

    void Start() override;
    void Update() override;

    void MyInput();
    // Counts a burst down: bulletsShot is the shots still to fire, the one being fired included.
    void Shoot();
    void ShotReset();
    void ReloadingFinished();

    void SetShootForce(float v);
    void SetUpwardForce(float v);
    // v is shots per two seconds.
    void SetFireRate(float v);
    void SetSpread(float v);
    void SetMagazinSize(float v);
    void SetBulletsPerTap(float v);

private:
    const char* ReloadCompletion() const override { return "ReloadingFinished"; }
};

}  // namespace game
