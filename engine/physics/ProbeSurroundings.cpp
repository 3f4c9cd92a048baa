#include "engine/physics/ProbeSurroundings.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

bool ProbeSurroundings::LookAround(const Vector3& centre, float radius, int layers, bool triggers) {
    std::array<Collider*, kMostSeen> found{};
    const int count = Physics::OverlapSphereNonAlloc(
        centre, radius, std::span<Collider*>(found), layers,
        triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
    // A full buffer may have left colliders out: nothing can be said about them.
    if (static_cast<size_t>(count) >= kMostSeen) return false;
    mLooking.clear();
    for (int i = 0; i < count; ++i) {
        const Collider* c = found[i];
        mLooking.push_back({c, c->id(), c->transform().poseVersion(), c->shape(),
                            c->gameObject().layer(), c->isTrigger()});
    }
    return true;
}

bool ProbeSurroundings::Unchanged(World& world, const Vector3& centre, float radius, int layers,
                                  bool triggers) {
    const bool complete = LookAround(centre, radius, layers, triggers);
    const bool same = complete && mSeenOnce && centre == mCentre && radius == mRadius &&
                      layers == mLayers && triggers == mTriggers && mLooking == mSeen;
    mCentre = centre;
    mRadius = radius;
    mLayers = layers;
    mTriggers = triggers;
    mSeenOnce = complete;
    mSeen.swap(mLooking);
    if (!same) {
        mChangedAtStep = world.time().fixedTime;
        mSettled = false;
    }
    // Without a step since the last probe the physics world is as that probe found it; after
    // one, it holds what the game holds, which the probe saw only if it was settled.
    return same && (mSettled || world.time().fixedTime == mProbedAtStep);
}

void ProbeSurroundings::Probed(World& world) {
    mProbedAtStep = world.time().fixedTime;
    mSettled = mProbedAtStep > mChangedAtStep;
}

}  // namespace engine
