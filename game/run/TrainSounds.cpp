/*
 * Turns the parent train's speed into one-shot sounds. Start finds the train, and each Update adds
 * the distance covered to two separate counters, one for chuffs and one for rail joints; a counter
 * that passes its interval plays its clip and keeps the remainder. The brake squeal follows a
 * change of state instead of distance. Without a train, Update does nothing.
 */
#include "game/run/TrainSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"
#include "game/run/TrainManager.h"

namespace game {

IRONWAY_COMPONENT(TrainSounds) {
    r.field("source", &TrainSounds::source);
    r.field("chuffClip", &TrainSounds::chuffClip);
    r.field("railClickClip", &TrainSounds::railClickClip);
    r.field("brakeClip", &TrainSounds::brakeClip);
    r.field("chuffsPerMetre", &TrainSounds::chuffsPerMetre);
    r.field("maxChuffsPerSecond", &TrainSounds::maxChuffsPerSecond);
    r.field("railJointSpacing", &TrainSounds::railJointSpacing);
    r.field("fullVolumeSpeed", &TrainSounds::fullVolumeSpeed);
    r.field("chuffTravel", &TrainSounds::chuffTravel);
    r.field("jointTravel", &TrainSounds::jointTravel);
    r.field("braking", &TrainSounds::braking);
}

void TrainSounds::Start() {
    mTrain = gameObject().GetComponentInParent<TrainManager>();
    if (!mTrain) ReportMissing(*this, "TrainManager (on a parent)");
}

void TrainSounds::Play(const engine::AudioClipPtr& clip, float scale) {
    if (!clip) return;
    if (!source) {
        ReportMissing(*this, "source");
        return;
    }
    source->PlayOneShot(clip, scale);
}

void TrainSounds::Update() {
    if (!mTrain) return;
    const float dt = engine::Time::deltaTime();
    const float speed = std::abs(mTrain->Speed);
    // A floor of 0.15 keeps a slow train audible: with the default of 25, speed 2 gives 0.08 and
    // is raised to 0.15, while speed 10 gives 0.4.
    const float loudness = std::clamp(speed / fullVolumeSpeed, 0.15f, 1.0f);
    const float travelled = speed * dt;

    // The chuff keeps time with the wheels, up to what a listener still hears as beats.
    chuffTravel += travelled;
    mSinceChuff += dt;
    const float chuffEvery = 1.0f / std::max(chuffsPerMetre, 1e-3f);
    // Distance and time must both allow a chuff. With the defaults one is due every 1 / 0.7 = 1.43
    // units, so speed 25 would give 17.5 a second, and the time test holds that to 12.
    if (speed > 0.05f && chuffTravel >= chuffEvery && mSinceChuff * maxChuffsPerSecond >= 1.0f) {
        // The remainder drops whole intervals built up while the time limit held chuffs back, so
        // they do not follow in a burst.
        chuffTravel = std::fmod(chuffTravel, chuffEvery);
        mSinceChuff = 0.0f;
        Play(chuffClip, 0.5f + 0.5f * loudness);
    }

    jointTravel += travelled;
    if (jointTravel >= railJointSpacing) {
        jointTravel = std::fmod(jointTravel, railJointSpacing);
        Play(railClickClip, loudness);
    }

    // The emergency brake squeals once each time it grips a moving train.
    const GameManager* run = GameManager::instance.get();
    const bool brakeOn = run && run->EmergancyBreakValue > 0.0f && speed > 0.5f;
    if (brakeOn && !braking) Play(brakeClip, 1.0f);
    braking = brakeOn;
}

}  // namespace game
