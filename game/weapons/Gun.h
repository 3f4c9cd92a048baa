// A hitscan gun on the player's weapon object: bursts of shots along the camera's view with
// spread, a magazine reloaded with R, impact marks, muzzle flashes and a camera shake.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CamShake;

class Gun : public engine::Component {
public:
    int damage = 0;
    // Delay from a shot until the gun is ready again.
    float timeBetweenShooting = 0.0f;
    // Largest random offset on the aim direction's world x and y.
    float spread = 0.0f;
    float range = 0.0f;
    float reloadTime = 0.0f;
    // Delay between the shots of one burst.
    float timeBetweenShots = 0.0f;
    int magazineSize = 0;
    // Shots of one trigger pull.
    int bulletsPerTap = 0;
    // Automatic fire while the button is held; otherwise one burst per press.
    bool allowButtonHold = false;
    int bulletsLeft = 0;
    // Shots of the current burst still to come, the one being fired included.
    int bulletsShot = 0;
    bool shooting = false;
    bool readyToShoot = false;
    bool reloading = false;
    engine::Ref<engine::Camera> fpsCam;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::GameObject> bulletHoleGraphic;
    engine::Ref<engine::Transform> attackPoint;
    engine::RaycastHit rayHit;
    engine::LayerMask whatIsEnemy;
    engine::Ref<CamShake> camShake;
    float camShakeMagnitude = 0.0f;
    float camShakeDuration = 0.0f;
    // The ammunition counter on screen.
    engine::Ref<engine::Text> text;
    // A shot-reset may be scheduled: false exactly while one is pending.
    bool allowInvoke = true;

    void MyInput();
    void Shoot();
    void ShotReset();
    void Reload();
    void ReloadingFinished();

    void Start() override;
    void Update() override;
};

}  // namespace game
