// A short ray the player casts every frame from where it stands (wall and ladder checks),
// answered from memory while neither the ray nor anything it could meet has changed: a player
// standing still costs one look at its surroundings instead of a ray test per probe.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ProbeSurroundings.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class World;
}

namespace game {

class RepeatedRay {
public:
    // What `engine::Physics::Raycast` answers for the same arguments, `hit` included (left as it
    // was on a miss, as there).
    bool Cast(
        engine::World& world, const engine::Vector3& origin, const engine::Vector3& direction,
        engine::RaycastHit& hit, float maxDistance, int layers,
        engine::QueryTriggerInteraction triggers = engine::QueryTriggerInteraction::UseGlobal);

private:
    engine::ProbeSurroundings mSurroundings;
    bool mKnown = false;
    engine::Vector3 mOrigin{0.0f};
    engine::Vector3 mDirection{0.0f};
    float mMaxDistance = 0.0f;
    int mLayers = 0;
    bool mTriggers = false;
    bool mHitSomething = false;
    engine::RaycastHit mHit;
};

}  // namespace game
