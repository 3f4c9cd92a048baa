/*
 * Runs one carried weapon: trigger, magazine, shots, reload and the movement of its view model.
 * Update trims the magazine, animates the model and then passes input to Reload or Fire. Fire
 * spends one round and sends out either an arrow or one or more rays, each scattered within the
 * spread; FireRay handles the marker, hook, impact mark and push for a hit. The rounds loaded are
 * part of ammo and not an addition to it, and the shooting and reload code depends on that. Reload
 * only sets a flag and a timer, and FinishReload fills the magazine.
 */
#include "kits/fpskit/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/fpskit/ArrowObject.h"
#include "kits/fpskit/KitHooks.h"
#include "kits/fpskit/KitLog.h"
#include "kits/fpskit/PlayerWeapons.h"
#include "kits/touch/Input.h"

namespace fpskit {

using engine::Quaternion;
using engine::Vector3;

IRONWAY_COMPONENT(WeaponBehavior) {
    r.field("weaponName", &WeaponBehavior::weaponName);
    r.field("damageAmt", &WeaponBehavior::damageAmt);
    r.field("ammo", &WeaponBehavior::ammo);
    r.field("bulletsPerClip", &WeaponBehavior::bulletsPerClip);
    r.field("bulletsLeft", &WeaponBehavior::bulletsLeft);
    r.field("fireRate", &WeaponBehavior::fireRate);
    r.field("automatic", &WeaponBehavior::automatic);
    r.field("range", &WeaponBehavior::range);
    r.field("spread", &WeaponBehavior::spread);
    r.field("projectileCount", &WeaponBehavior::projectileCount);
    r.field("reloadTime", &WeaponBehavior::reloadTime);
    r.field("reloading", &WeaponBehavior::reloading);
    r.field("force", &WeaponBehavior::force);
    r.field("hitMask", &WeaponBehavior::hitMask);
    r.field("fireCamera", &WeaponBehavior::fireCamera);
    r.field("arrowObject", &WeaponBehavior::arrowObject);
    r.field("arrowSpeed", &WeaponBehavior::arrowSpeed);
    r.field("muzzle", &WeaponBehavior::muzzle);
    r.field("muzzleFlash", &WeaponBehavior::muzzleFlash);
    r.field("impactMark", &WeaponBehavior::impactMark);
    r.field("effectLifetime", &WeaponBehavior::effectLifetime);
    r.field("targetTags", &WeaponBehavior::targetTags);
    r.field("viewModel", &WeaponBehavior::viewModel);
    r.field("recoilDistance", &WeaponBehavior::recoilDistance);
    r.field("recoilAngle", &WeaponBehavior::recoilAngle);
    r.field("recoilRecovery", &WeaponBehavior::recoilRecovery);
    r.field("bobAmount", &WeaponBehavior::bobAmount);
    r.field("bobSpeed", &WeaponBehavior::bobSpeed);
    r.field("dead", &WeaponBehavior::dead);
    r.method("Fire", &WeaponBehavior::Fire);
    r.method("Reload", &WeaponBehavior::Reload);
    r.method("FinishReload", &WeaponBehavior::FinishReload);
}

namespace {
// Walking speed at which the bob reaches its full height.
constexpr float kFullBobSpeed = 6.0f;

// A direction within `degrees` of `forward`, spread evenly over the cone's face.
Vector3 Scatter(const Vector3& forward, float degrees) {
    if (degrees <= 0.0f) return forward;
    // The cross product with the vertical vanishes when forward is itself nearly vertical, so a
    // fixed side axis is used there.
    Vector3 side = std::abs(forward.y) < 0.99f ? glm::normalize(glm::cross(forward, {0, 1, 0}))
                                               : Vector3{1, 0, 0};
    Vector3 up = glm::cross(side, forward);
    // The square root evens out the spread by area; without it shots would crowd the centre. With
    // 4 degrees and a random value of 0.25, the angle is 4 * 0.5 = 2 degrees.
    const float angle = glm::radians(degrees) * std::sqrt(engine::Random::value());
    const float around = engine::Random::Range(0.0f, 2.0f * 3.14159265f);
    // The tangent gives the sideways distance on a plane one unit ahead, which is why forward must
    // have length 1.
    Vector3 offset = (side * std::cos(around) + up * std::sin(around)) * std::tan(angle);
    return glm::normalize(forward + offset);
}
}  // namespace

void WeaponBehavior::Awake() {
    mHolder = gameObject().GetComponentInParent<PlayerWeapons>();
    mCarrier = gameObject().GetComponentInParent<engine::Rigidbody>();
}

void WeaponBehavior::Start() {
    // A preset magazine is kept and an empty one is filled, but never beyond ammo: with 30 per
    // clip and 12 rounds in all, it starts with 12.
    bulletsLeft = std::clamp(bulletsLeft > 0 ? bulletsLeft : bulletsPerClip, 0, ammo);
}

void WeaponBehavior::OnEnable() {
    // A weapon taken up is ready at once, unless it was put away mid-reload.
    mNextFire = 0.0f;
    // A reload flag with no FinishReload pending would block Fire and Reload for good, so it is
    // dropped. If the call is still pending, the flag stays and the reload runs on.
    if (reloading && !IsInvoking("FinishReload")) reloading = false;
}

// Picks the aiming transform: the weapon's own fireCamera first, then the holder's anchor, then
// the main camera. It is null when none of them exists.
engine::Transform* WeaponBehavior::View() {
    if (fireCamera) return fireCamera.get();
    if (mHolder && mHolder->viewAnchor) return mHolder->viewAnchor.get();
    engine::Camera* main = engine::Camera::main();
    return main ? &main->transform() : nullptr;
}

void WeaponBehavior::Update() {
    // The run controller refills and empties `ammo` directly: the magazine never holds more.
    bulletsLeft = std::clamp(bulletsLeft, 0, std::max(ammo, 0));
    // Runs before the camera test below, so recoil and bob go on even while the weapon may not
    // shoot.
    MoveViewModel(engine::Time::deltaTime());
    // Only the view on screen shoots: a character riding behind another camera holds fire.
    if (engine::Transform* view = View()) {
        auto* camera = view->gameObject().GetComponent<engine::Camera>();
        // A view without a Camera component of its own is let through; only one carrying a camera
        // other than the main one stops here.
        if (camera && camera != engine::Camera::main()) return;
    }
    const bool trigger =
        automatic ? touch::Input::GetButton("Fire1") : touch::Input::GetButtonDown("Fire1");
    // Reload wins when both inputs arrive in the same frame.
    if (touch::Input::GetKeyDown(touch::KeyCode::R))
        Reload();
    else if (trigger)
        Fire();
}

void WeaponBehavior::Fire() {
    if (dead || reloading || engine::Time::time() < mNextFire) return;
    if (bulletsPerClip <= 0) {
        ReportMissingField(*this, "bulletsPerClip");
        return;
    }
    // Pulling the trigger on an empty magazine starts a reload instead of a shot.
    if (bulletsLeft <= 0) {
        Reload();
        return;
    }
    // The view is looked up before any round is spent, so a failure here costs no ammunition.
    // LaunchArrow also relies on this check when it calls View().
    engine::Transform* view = View();
    if (!view) {
        ReportMissingField(*this, "fireCamera");
        return;
    }
    // fireRate is the number of seconds between shots: with 0.1, a shot at 10.0 s allows the next
    // from 10.1 s.
    mNextFire = engine::Time::time() + fireRate;
    // Both counts drop together because ammo includes the magazine; the reserve, ammo -
    // bulletsLeft, stays the same. One shot costs one round, however many rays it sends.
    --bulletsLeft;
    --ammo;
    ++mShotsFired;
    mRecoil = 1.0f;

    const Vector3 origin = view->position();
    const Vector3 forward = view->forward();
    // An arrow weapon sends a single arrow, and projectileCount plays no part. A ray weapon sends
    // at least one ray, each with its own scatter.
    if (arrowObject) {
        LaunchArrow(Scatter(forward, spread));
    } else {
        for (int i = 0; i < std::max(projectileCount, 1); ++i)
            FireRay(origin, Scatter(forward, spread));
    }
    const Vector3 flashAt = muzzle ? muzzle->position() : origin + forward;
    if (muzzleFlash) Spawn(muzzleFlash.get(), "muzzleFlash", flashAt, engine::math::kIdentity);
}

void WeaponBehavior::FireRay(const Vector3& origin, const Vector3& direction) {
    // Cleared for each ray, so a miss leaves no old hit behind; with several rays it holds the
    // result of the last one.
    mLastHit = {};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, range, hitMask.value,
                                  engine::QueryTriggerInteraction::Ignore)) {
        return;
    }
    mLastHit = hit;
    // A Ref, so that the check after the weaponHit hook can tell whether the object still exists.
    engine::Ref<engine::GameObject> struck(&hit.collider->gameObject());
    if (mHolder) {
        for (const std::string& tag : targetTags) {
            if (struck->CompareTag(tag)) {
                mHolder->ShowHitMarker();
                // One matching tag is enough; further matches would only restart the marker.
                break;
            }
        }
    }
    if (Hooks().weaponHit) Hooks().weaponHit(*this, hit);
    // The hook may have killed and removed what was hit.
    if (!struck) return;
    if (impactMark) {
        // Lifted 0.01 off the surface so that the mark does not flicker against it, and turned to
        // face into the surface.
        Spawn(impactMark.get(), "impactMark", hit.point + hit.normal * 0.01f,
              engine::math::LookRotation(-hit.normal));
    }
    if (engine::Rigidbody* body = hit.rigidbody(); body && !body->isKinematic) {
        body->AddForceAtPosition(direction * force, hit.point, engine::ForceMode::Impulse);
    }
}

void WeaponBehavior::LaunchArrow(const Vector3& direction) {
    // With no muzzle set, the arrow starts one unit ahead of the view along its own direction.
    const Vector3 from = muzzle ? muzzle->position() : View()->position() + direction;
    engine::GameObject* copy = engine::World::current().Instantiate(
        *arrowObject, from, engine::math::LookRotation(direction));
    auto* arrow = copy->GetComponent<ArrowObject>();
    if (!arrow) {
        ReportMissingField(*this, "arrowObject");
        engine::World::current().Destroy(copy);
        return;
    }
    // The scattered direction has length 1, so arrowSpeed is the launch speed. The arrow uses the
    // same hitMask as the rays.
    arrow->Launch(direction * arrowSpeed, hitMask.value, this);
}

void WeaponBehavior::Spawn(const engine::GameObject* effect, const char* field, const Vector3& at,
                           const Quaternion& rotation) {
    if (!effect) {
        ReportMissingField(*this, field);
        return;
    }
    engine::GameObject* copy = engine::World::current().Instantiate(*effect, at, rotation);
    // A lifetime of zero or less sets no timer, so the copy stays until something else removes it.
    if (effectLifetime > 0.0f) engine::World::current().Destroy(copy, effectLifetime);
}

void WeaponBehavior::Reload() {
    // Refused when the magazine is full or when ammo holds nothing beyond the rounds already
    // loaded. The reloading test keeps a second request from queueing another FinishReload.
    if (reloading || bulletsLeft >= bulletsPerClip || ammo <= bulletsLeft) return;
    reloading = true;
    // The method is named by a string, which must match the one OnEnable asks IsInvoking about.
    Invoke("FinishReload", reloadTime);
}

void WeaponBehavior::FinishReload() {
    // ammo is not reduced, since it already includes the magazine. With 30 per clip, 45 rounds and
    // 10 loaded, the magazine goes to 30 and the reserve from 35 to 15; with only 20 rounds in
    // all, it gets 20.
    bulletsLeft = std::clamp(bulletsPerClip, 0, std::max(ammo, 0));
    reloading = false;
}

void WeaponBehavior::MoveViewModel(float dt) {
    if (!viewModel) return;
    // The rest pose is taken once, before the first offset is applied. Each frame then starts from
    // it, so recoil and bob cannot add up to a drift.
    if (!mHaveRest) {
        mRestPosition = viewModel->localPosition();
        mRestRotation = viewModel->localRotation();
        mHaveRest = true;
    }
    // Recoil fades in proportion to its size, but below 0.2 at a steady rate, so that it reaches
    // zero. With recoilRecovery 10 and dt 0.02, 1.0 drops to 0.8, and 0.1 drops by 0.04 to 0.06.
    mRecoil = std::max(0.0f, mRecoil - recoilRecovery * dt * std::max(mRecoil, 0.2f));
    float walk = 0.0f;
    if (mCarrier) {
        Vector3 v = mCarrier->velocity();
        // Only horizontal speed counts, so falling or jumping adds no bob: 3 units per second
        // gives 3 / 6 = 0.5.
        walk = std::min(1.0f, std::sqrt(v.x * v.x + v.z * v.z) / kFullBobSpeed);
    }
    // The constants keep a slight sway when standing still. At walk 0.5 the phase runs at 0.7 of
    // bobSpeed, and the bob reaches 0.65 of bobAmount.
    mBobPhase += dt * bobSpeed * (0.2f + walk);
    const float bob = bobAmount * (0.15f + walk);
    // The absolute value keeps the vertical bob from going below the rest height, and recoil pulls
    // the model back along its z axis.
    Vector3 offset{std::cos(mBobPhase * 0.5f) * bob, std::abs(std::sin(mBobPhase)) * bob,
                   -recoilDistance * mRecoil};
    // Reloading lowers the weapon out of the way.
    if (reloading) offset.y -= 0.15f;
    viewModel->SetLocalPosition(mRestPosition + offset);
    viewModel->SetLocalRotation(mRestRotation * engine::math::Euler(-recoilAngle * mRecoil, 0, 0));
}

}  // namespace fpskit
