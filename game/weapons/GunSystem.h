// The second hitscan gun: Gun's design, set up when created, with every shot scheduling its
// own reset and the label counting trigger pulls rather than bullets.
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

class GunSystem : public engine::Component {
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
    engine::Ref<engine::Transform> attackPoint;
    engine::RaycastHit rayHit;
    engine::LayerMask whatIsEnemy;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::GameObject> bulletHoleGraphic;
    engine::Ref<CamShake> camShake;
    float camShakeMagnitude = 0.0f;
    float camShakeDuration = 0.0f;
    // The counter on screen, in trigger pulls; may be unset.
    engine::Ref<engine::Text> text;

    void MyInput();
    void Shoot();
    void ResetShot();
    void Reload();
    void ReloadFinished();

    void Awake() override;
    void Update() override;
};

}  // namespace game
