/*
 * Turns the animator's state name into a local pose for this transform and eases towards it in
 * LateUpdate. Start records the resting pose that the targets are built on, so it must run before
 * anything here moves the part. A state without a key eases the part back to rest.
 */
#include "game/enemies/StatePose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_STRUCT(StatePoseKey) {
    r.field("state", &StatePoseKey::state);
    r.field("rotation", &StatePoseKey::rotation);
    r.field("offset", &StatePoseKey::offset);
    r.field("swing", &StatePoseKey::swing);
    r.field("bob", &StatePoseKey::bob);
    r.field("rate", &StatePoseKey::rate);
    r.field("hold", &StatePoseKey::hold);
}

IRONWAY_COMPONENT(StatePose) {
    r.field("animator", &StatePose::animator);
    r.field("poses", &StatePose::poses);
    r.field("phase", &StatePose::phase);
    r.field("sharpness", &StatePose::sharpness);
}

void StatePose::Start() {
    mRestPosition = transform().localPosition();
    mRestRotation = transform().localRotation();
}

const StatePoseKey* StatePose::KeyFor(const std::string& state) const {
    for (const StatePoseKey& key : poses) {
        if (key.state == state) return &key;
    }
    return nullptr;
}

void StatePose::LateUpdate() {
    if (!animator) {
        ReportMissing(*this, "animator");
        return;
    }
    const float dt = engine::Time::deltaTime();
    mClock += dt;
    const StatePoseKey* key = KeyFor(animator->state());
    // The hold runs down only while the animator is in another state: with a hold of 0.25 and
    // frames of 0.1 s, 0.15 and 0.05 left keep the old pose and -0.05 frees it. mHeld points into
    // poses, so that vector must not be reallocated meanwhile.
    if (mHeld && key != mHeld) {
        mHeldLeft -= dt;
        if (mHeldLeft > 0.0f)
            key = mHeld;
        else
            mHeld = nullptr;
    }
    if (key && key->hold > 0.0f && key != mHeld) {
        mHeld = key;
        mHeldLeft = key->hold;
    }
    engine::Vector3 turn{0.0f};
    engine::Vector3 shift{0.0f};
    if (key) {
        const float wave = std::sin(2.0f * engine::math::kPi * (key->rate * mClock + phase));
        turn = key->rotation + key->swing * wave;
        shift = key->offset + key->bob * wave;
    }
    // The exponential keeps the easing independent of the frame rate: at sharpness 10, one frame
    // of 0.02 s covers about 18% of the gap, and so do two of 0.01 s.
    const float ease = 1.0f - std::exp(-sharpness * dt);
    const engine::Quaternion targetRotation = mRestRotation * engine::math::Euler(turn);
    transform().SetLocalRotation(
        engine::math::Slerp(transform().localRotation(), targetRotation, ease));
    transform().SetLocalPosition(
        engine::math::Lerp(transform().localPosition(), mRestPosition + shift, ease));
}

}  // namespace game
