// The first, simpler projectile gun: no settings panel, an automatic reload on an empty
// trigger, and muzzle flash and read-out only when the scene gives them.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Rigidbody;
class Text;
}  // namespace engine

namespace game {

class ProjectileGunTutorial : public engine::Component {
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
    // Shots of the current burst already fired.
    int bulletsShot = 0;
    engine::Ref<engine::Rigidbody> playerRb;
    float recoilForce = 0.0f;
    bool shooting = false;
    bool readyToShoot = false;
    bool reloading = false;
    engine::Ref<engine::Camera> fpsCam;
    engine::Ref<engine::Transform> attackPoint;
    // May be unset.
    engine::Ref<engine::GameObject> muzzleFlash;
    // May be unset.
    engine::Ref<engine::Text> ammunitionDisplay;
    bool allowInvoke = true;

    void Awake() override;
    void Update() override;

    void MyInput();
    void Shoot();
    void ResetShot();
    void Reload();
    void ReloadFinished();

private:
    bool CanShoot() const;
};

}  // namespace game
