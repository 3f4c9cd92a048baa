#include "game/player/RepeatedRay.h"

#include <cmath>

namespace game {

using engine::QueryTriggerInteraction;

namespace {
// The ball looked at holds the whole ray with room for rounding at its far end.
float ReachOf(float maxDistance) {
    return maxDistance * 1.01f + 0.01f;
}
}  // namespace

bool RepeatedRay::Cast(engine::World& world, const engine::Vector3& origin,
                       const engine::Vector3& direction, engine::RaycastHit& hit, float maxDistance,
                       int layers, QueryTriggerInteraction triggers) {
    const bool hitsTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && engine::Physics::queriesHitTriggers());
    if (!std::isfinite(maxDistance)) {
        mKnown = false;
        return engine::Physics::Raycast(origin, direction, hit, maxDistance, layers, triggers);
    }
    const bool sameRay = mKnown && origin == mOrigin && direction == mDirection &&
                         maxDistance == mMaxDistance && layers == mLayers &&
                         hitsTriggers == mTriggers;
    // Looked at every time, so that a change is seen in the frame it shows.
    const bool quiet =
        mSurroundings.Unchanged(world, origin, ReachOf(maxDistance), layers, hitsTriggers);
    if (sameRay && quiet) {
        if (mHitSomething) hit = mHit;
        return mHitSomething;
    }
    mHitSomething = engine::Physics::Raycast(origin, direction, hit, maxDistance, layers, triggers);
    if (mHitSomething) mHit = hit;
    mKnown = true;
    mOrigin = origin;
    mDirection = direction;
    mMaxDistance = maxDistance;
    mLayers = layers;
    mTriggers = hitsTriggers;
    mSurroundings.Probed(world);
    return mHitSomething;
}

}  // namespace game
