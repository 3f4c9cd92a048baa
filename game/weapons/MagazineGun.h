// What every player gun shares, hitscan or projectile: the magazine and its reload, the burst
// settings, the fire-rate gate, the trigger input, the camera and the muzzle. How a shot
// flies, how a burst is counted and the names of the delayed calls belong to each gun.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MagazineGun : public engine::Component {
public:
    // Delay from a shot until the gun is ready again.
    float timeBetweenShooting = 0.0f;
    // Largest random offset per axis on the aim; each gun says on which axes.
    float spread = 0.0f;
    float reloadTime = 0.0f;
    // Delay between the shots of one burst.
    float timeBetweenShots = 0.0f;
    int magazineSize = 0;
    // Shots of one trigger pull.
    int bulletsPerTap = 0;
    // Automatic fire while the button is held; otherwise one burst per press.
    bool allowButtonHold = false;
    int bulletsLeft = 0;
    // The current burst's count; each gun says which way it counts.
    int bulletsShot = 0;
    bool shooting = false;
    bool readyToShoot = false;
    bool reloading = false;
    engine::Ref<engine::Camera> fpsCam;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::Transform> attackPoint;

    void Reload();

protected:
    // Opens the gate and fills the magazine.
    void Arm();
    void RefillMagazine();
    // Reads the trigger into `shooting` and starts a reload on R. Reload is looked at before
    // any shot: R and the trigger in one frame reload and fire nothing.
    void ReadInput();
    bool TriggerPulled() const { return readyToShoot && shooting && !reloading; }

private:
    // The delayed call that ends a reload.
    virtual const char* ReloadCompletion() const = 0;
};

}  // namespace game
