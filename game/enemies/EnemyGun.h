// The humanoid's gun: fires while its owner attacks, one shot per interval, until the magazine
// is empty; a reload (bound in the scene) fills it again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class EnemyGun : public engine::Component {
public:
    // Taken off the on-foot player by each shot that hits.
    int damage = 2;
    float timeBetweenShooting = 0.5f;
    // Kept for the gun's tuning; the shot goes straight along the enemy's aim.
    float spread = 0.0f;
    float range = 100.0f;
    float reloadTime = 2.0f;
    int magazineSize = 10;
    int bulletsLeft = 0;
    // The owner attacks this frame.
    bool shooting = false;
    bool readyToShoot = true;
    bool reloading = false;
    // The enemy carrying the ShootingAi; its forward direction aims the shot.
    engine::Ref<engine::Transform> enemy;
    // The muzzle.
    engine::Ref<engine::Transform> attackPos;
    engine::Ref<engine::GameObject> muzzleFlash;
    // What the last shot met.
    engine::RaycastHit rayHit;
    // The layers a shot hurts; every other solid only stops it.
    engine::LayerMask whatIsPlayer;

    void Start() override;
    void Update() override;

    void Reload();
    void ReloadingFinished();
    void ShotReset();

private:
    void Shoot();
};

}  // namespace game
