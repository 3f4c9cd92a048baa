// A weapon the first-person kit's character carries: fires rays from the camera (one, or a
// spread of pellets) or launches arrows, reloads its magazine from the shots left, and moves
// its view model with recoil and a walking bob. The run controller watches and refills `ammo`.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace fpskit {

class PlayerWeapons;

class WeaponBehavior : public engine::Component {
public:
    std::string weaponName;
    // Damage of one hit (of one pellet).
    float damageAmt = 25.0f;
    // Shots left, the magazine's included; at 0 the weapon is empty.
    int ammo = 30;
    // Shots a full magazine holds, and those in it now (set by the code).
    int bulletsPerClip = 30;
    int bulletsLeft = 0;
    // Seconds between shots.
    float fireRate = 0.1f;
    // Fires while the trigger is held; otherwise once per press.
    bool automatic = true;
    // Length of the shot ray.
    float range = 300.0f;
    // Largest angle in degrees by which a ray strays from the view.
    float spread = 0.0f;
    // Rays per shot: more than one makes a shotgun.
    int projectileCount = 1;
    float reloadTime = 1.5f;
    bool reloading = false;
    // Push given to a hit body, per ray.
    float force = 40.0f;
    engine::LayerMask hitMask = engine::kDefaultRaycastLayers;
    // The view the rays come from; when unset, the holder's view, else the main camera.
    engine::Ref<engine::Transform> fireCamera;
    // Set for a bow: each shot launches a copy of this instead of a ray.
    engine::Ref<engine::GameObject> arrowObject;
    float arrowSpeed = 45.0f;
    // Where flashes and arrows leave the weapon.
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::GameObject> impactMark;
    // Seconds after which the weapon removes the flashes and marks it made; 0 leaves that to
    // the effects themselves.
    float effectLifetime = 0.0f;
    // Hits on objects with these tags raise the hit marker.
    std::vector<std::string> targetTags{"Enemy", "enemy"};
    // The model in view: kicked back by each shot and bobbing as the character walks.
    engine::Ref<engine::Transform> viewModel;
    // Kick of one shot: distance back and degrees up; recovery rate per second.
    float recoilDistance = 0.06f;
    float recoilAngle = 4.0f;
    float recoilRecovery = 10.0f;
    // Bob height and its steps per second at walking speed.
    float bobAmount = 0.025f;
    float bobSpeed = 9.0f;
    // Set while the character is dead: the weapon does not fire.
    bool dead = false;

    // One pull of the trigger, when the weapon is ready; reloads first when the magazine is out.
    void Fire();
    void Reload();
    void FinishReload();
    // The last ray's hit (empty when it missed).
    const engine::RaycastHit& lastHit() const { return mLastHit; }
    int shotsFired() const { return mShotsFired; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void FireRay(const engine::Vector3& origin, const engine::Vector3& forward);
    void LaunchArrow(const engine::Vector3& forward);
    void Spawn(const engine::GameObject* effect, const char* field, const engine::Vector3& at,
               const engine::Quaternion& rotation);
    engine::Transform* View();
    void MoveViewModel(float dt);

    engine::Ref<PlayerWeapons> mHolder;
    engine::Ref<engine::Rigidbody> mCarrier;
    engine::RaycastHit mLastHit;
    float mNextFire = 0.0f;
    float mRecoil = 0.0f;
    float mBobPhase = 0.0f;
    engine::Vector3 mRestPosition{0.0f};
    engine::Quaternion mRestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool mHaveRest = false;
    int mShotsFired = 0;
};

}  // namespace fpskit
