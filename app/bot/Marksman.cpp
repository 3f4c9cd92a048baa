#include "app/bot/Marksman.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "app/bot/BotHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Text.h"
#include "kits/fpskit/PlayerWeapons.h"
#include "kits/fpskit/WeaponBehavior.h"

namespace bot {

namespace {

constexpr const char* kView = "CameraHolder/fps cam";
// The first-person copy of the train gun the GUN button hands out, under the view.
constexpr const char* kTrainGunView = "TrainGuns/TrainGunView0";
constexpr int kHands = 0;
// What a train gun's shot can strike: everything but the player and the ignored layer.
constexpr int kShotLayers = -2053;
// The holder's order: hands, pistol, rifle, shotgun, bow; keys 1 to 5.
constexpr int kPistol = 1;
constexpr int kRifle = 2;
constexpr int kShotgun = 3;
// Within this distance the shotgun's cone keeps its pellets on a monster; a walk ends within
// the second.
constexpr float kShotgunReach = 22.0f;
constexpr float kArrived = 1.5f;
constexpr float kCloseIn = 14.0f;
constexpr float kStrafePeriod = 0.8f;
// A weapon is put away with this many shots left: at none the run stops for more.
constexpr int kKeepShots = 1;
// Sights within this many degrees of the aim point count as on target.
constexpr float kOnTarget = 2.0f;
// The look turns a degree a frame per unit of axis; more than this overshoots.
constexpr float kLookGain = 0.6f;
constexpr float kMaxLook = 12.0f;
constexpr float kRadToDeg = 57.29578f;

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

// How far the view must turn to face along `to`, in degrees, shortest way round.
float YawError(const engine::Vector3& to, const engine::Vector3& look) {
    return Wrap(std::atan2(to.x, to.z) * kRadToDeg - std::atan2(look.x, look.z) * kRadToDeg);
}

// Looking down is a positive pitch.
float PitchOf(const engine::Vector3& look) {
    return -std::asin(std::clamp(look.y, -1.0f, 1.0f)) * kRadToDeg;
}

// The look axis that turns an error of this many degrees away without overshooting, in the
// hundredths a recorded replay writes.
float LookStep(float error) {
    float v = std::clamp(error * kLookGain, -kMaxLook, kMaxLook);
    return std::round(v * 100.0f) / 100.0f;
}

}  // namespace

Marksman::Marksman(engine::World& world, engine::GameObject& player) : mWorld(world) {
    // The player rides inside the cab, so its path changes with where it is.
    mView = world.FindByPath(engine::World::PathOf(player) + "/" + kView);
    if (mView) mTrainGun = world.FindByPath(engine::World::PathOf(*mView) + "/" + kTrainGunView);
    mWeapons = player.GetComponentInChildren<fpskit::PlayerWeapons>(true);
}

bool Marksman::holdsTrainGun() const {
    return mTrainGun && mTrainGun->activeInHierarchy();
}

bool Marksman::TakeTrainGun(BotHands& hands) {
    if (holdsTrainGun()) return true;
    const engine::GameObject* button = mWorld.FindByPath(kGunButton);
    if (!button || !button->activeInHierarchy()) return false;
    return static_cast<bool>(hands.Click(kGunButton));
}

int Marksman::TrainGunRounds() const {
    const engine::GameObject* label = mWorld.FindByPath(kTrainGunAmmo);
    const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) return -1;
    try {
        return std::stoi(text->text);
    } catch (const std::exception&) {
        return -1;
    }
}

fpskit::WeaponBehavior* Marksman::WeaponAt(int index) const {
    return mWeapons ? mWeapons->WeaponAt(index) : nullptr;
}

int Marksman::shotsFired() const {
    int shots = mTrainGunShots;
    if (!mWeapons) return shots;
    for (int i = 0; i < mWeapons->weaponCount(); ++i) {
        if (auto* w = WeaponAt(i)) shots += w->shotsFired();
    }
    return shots;
}

int Marksman::ChooseWeapon(float distance) const {
    // Close in, the shotgun's eight pellets all land and do the most; further off the
    // rifle's tight cone does. The pistol, whose ammunition the run never counts, is the last.
    const bool close = distance < kShotgunReach;
    const int order[] = {close ? kShotgun : kRifle, close ? kRifle : kShotgun, kPistol};
    for (int index : order) {
        fpskit::WeaponBehavior* w = WeaponAt(index);
        if (!w || w->ammo <= kKeepShots) continue;
        if (w->range > 0.0f && distance > w->range * 0.9f) continue;
        return index;
    }
    return kPistol;
}

void Marksman::SetLook(BotHands& hands, float x, float y) {
    if (x != mLookX) {
        (void)hands.Axis("Mouse X", x);
        mLookX = x;
    }
    if (y != mLookY) {
        (void)hands.Axis("Mouse Y", y);
        mLookY = y;
    }
}

void Marksman::Engage(BotHands& hands, const Enemy& target) {
    if (!ready()) return;
    const engine::Transform& view = mView->transform();
    const engine::Vector3 to = target.aimPoint - view.position();
    const engine::Vector3 look = view.forward();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float wantPitch = -std::atan2(to.y, flat) * kRadToDeg;
    const float yawError = YawError(to, look);
    const float pitchError = wantPitch - PitchOf(look);
    SetLook(hands, LookStep(yawError), -LookStep(pitchError));
    // Close in on the monster to the shotgun's reach; soldiers come by themselves and the
    // train gun reaches them from anywhere. Stepping from side to side puts what is thrown
    // or fired at where the player stood beside him.
    SetWalk(hands, target.boss && std::fabs(yawError) < 30.0f && flat > kCloseIn ? 1.0f : 0.0f);
    mStrafeClock += engine::Time::deltaTime();
    SetStrafe(hands, std::fmod(mStrafeClock, 2.0f * kStrafePeriod) < kStrafePeriod ? 1.0f : -1.0f);

    // Rounds the train gun's counter lost since the last frame were shots.
    const int rounds = holdsTrainGun() ? TrainGunRounds() : -1;
    if (rounds >= 0 && mTrainGunRounds > rounds) mTrainGunShots += mTrainGunRounds - rounds;
    mTrainGunRounds = rounds;

    // The kit's guns hurt only the monster; soldiers take the train gun with the hands empty,
    // so no kit round goes to waste on them.
    const int weapon = target.boss ? ChooseWeapon(glm::length(to)) : kHands;
    if (mWeapons->currentWeapon != weapon) {
        Trigger(hands, false, true);
        (void)hands.KeyTap(fmt::format("Alpha{}", weapon + 1));
        return;
    }
    const bool onTarget = std::fabs(yawError) < kOnTarget && std::fabs(pitchError) < kOnTarget;
    if (!target.boss) {
        if (!holdsTrainGun()) {
            Trigger(hands, false, true);
            (void)TakeTrainGun(hands);
            return;
        }
        if (rounds == 0) {
            // An empty magazine waits for R.
            Trigger(hands, false, true);
            (void)hands.KeyTap("R");
            return;
        }
        Trigger(hands, onTarget, true);
        return;
    }
    fpskit::WeaponBehavior* w = WeaponAt(weapon);
    const bool inReach = !w || w->range <= 0.0f || glm::length(to) < w->range;
    Trigger(hands, onTarget && inReach, !w || w->automatic);
}

bool Marksman::InLineOfFire(const Enemy& target) const {
    if (!mView || !target.object) return false;
    const engine::Vector3 from = mView->transform().position();
    const engine::Vector3 to = target.aimPoint - from;
    const float distance = glm::length(to);
    if (distance < 0.01f) return true;
    // The shot's own query: what it strikes first takes the hit, triggers included.
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, to / distance, hit, distance + 1.0f, kShotLayers))
        return false;
    return hit.collider && &hit.collider->gameObject() == target.object;
}

void Marksman::Watch(BotHands& hands, const Enemy& target) {
    if (!ready()) return;
    Trigger(hands, false, true);
    const engine::Transform& view = mView->transform();
    const engine::Vector3 to = target.position - view.position();
    const engine::Vector3 look = view.forward();
    const float yawError = YawError(to, look);
    SetLook(hands, LookStep(yawError), LookStep(PitchOf(look)));
    SetWalk(hands, 0.0f);
    SetStrafe(hands, 0.0f);
}

void Marksman::Trigger(BotHands& hands, bool shoot, bool automatic) {
    // A gun that fires once a press is pressed again every few frames.
    if (shoot && !automatic && mFiring && ++mPressFrames >= 3) {
        (void)hands.Release(kFireButton);
        mFiring = false;
        mPressFrames = 0;
        return;
    }
    if (shoot && !mFiring) {
        if (hands.Press(kFireButton)) mFiring = true;
        mPressFrames = 0;
    } else if (!shoot && mFiring) {
        (void)hands.Release(kFireButton);
        mFiring = false;
    }
}

bool Marksman::WalkTo(BotHands& hands, const engine::Vector3& spot) {
    if (!ready()) return true;
    if (mFiring) {
        (void)hands.Release(kFireButton);
        mFiring = false;
    }
    const engine::Transform& view = mView->transform();
    const engine::Vector3 to = spot - view.position();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (flat < kArrived) {
        SetWalk(hands, 0.0f);
        return true;
    }
    const engine::Vector3 look = view.forward();
    const float yawError = YawError(to, look);
    SetLook(hands, LookStep(yawError), LookStep(PitchOf(look)));
    SetStrafe(hands, 0.0f);
    SetWalk(hands, std::fabs(yawError) < 20.0f ? 1.0f : 0.0f);
    return false;
}

void Marksman::SetStrafe(BotHands& hands, float right) {
    if (right == mStrafe) return;
    (void)hands.Axis("Horizontal", right);
    mStrafe = right;
}

void Marksman::SetWalk(BotHands& hands, float forward) {
    if (forward == mWalk) return;
    (void)hands.Axis("Vertical", forward);
    mWalk = forward;
}

void Marksman::Stand(BotHands& hands) {
    SetWalk(hands, 0.0f);
    SetStrafe(hands, 0.0f);
    if (mFiring) {
        (void)hands.Release(kFireButton);
        mFiring = false;
    }
    SetLook(hands, 0.0f, 0.0f);
}

}  // namespace bot
