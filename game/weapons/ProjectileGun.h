// A gun that launches physical projectiles at the point under the view centre, kicks the
// player back, counts its magazine and can be retuned from the settings panel.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Rigidbody;
class Text;
}  // namespace engine

namespace game {

class ProjectileGun : public engine::Component {
public:
    // Cleared by the settings panel while it is open.
    bool shootingEnabled = true;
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
    // Shots of the current burst still to fire, the one being fired included.
    int bulletsShot = 0;
    engine::Ref<engine::Rigidbody> playerRb;
    float recoilForce = 0.0f;
    bool shooting = false;
    bool readyToShoot = false;
    bool reloading = false;
    engine::Ref<engine::Camera> fpsCam;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::Transform> attackPoint;
    engine::Ref<engine::Text> text;
    // False exactly while a shot-reset is pending.
    bool allowInvoke = true;

    void Start() override;
    void Update() override;

    void MyInput();
    void Shoot();
    void ShotReset();
    void Reload();
    void ReloadingFinished();

    void SetShootForce(float v);
    void SetUpwardForce(float v);
    // v is shots per two seconds.
    void SetFireRate(float v);
    void SetSpread(float v);
    void SetMagazinSize(float v);
    void SetBulletsPerTap(float v);

private:
    // The references and counts a shot needs; reported once each when missing or not positive.
    bool CanShoot() const;
};

}  // namespace game
