// Which pairs of colliders touch, step after step: reads Bullet's contact manifolds after a step
// and tells both sides of each pair that began, goes on or ended touching (internal to
// engine/physics).
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
struct TimeState;
}  // namespace engine

namespace engine::detail {

class ContactTracker {
public:
    // Groups this step's touching points by collider pair.
    // `hierarchyVersion`: the world's, for the proxies' count of who listens.
    void Collect(btDispatcher& dispatcher, uint64_t hierarchyVersion);
    // Enter and stay for this step's pairs, exit for last step's pairs that are gone.
    void Dispatch(TimeState& time);

private:
    struct PairRecord {
        uint64_t key;
        Ref<Collider> a, b;
        bool trigger;
    };
    struct ContactGroup {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        Vector3 velocityA, velocityB;  // before the step
        int firstPoint, lastPoint;     // a list through RawPoint::next
    };
    struct RawPoint {
        Vector3 point;
        Vector3 normalOnB;  // from b towards a
        float separation;
        float impulse;
        int next;
    };

    void Deliver(Collider& self, Collider& other, int phase, const ContactGroup* group,
                 bool selfIsA);

    std::vector<PairRecord> mActive;
    std::unordered_map<uint64_t, size_t> mActiveIndex;
    std::vector<PairRecord> mNextActive;
    std::unordered_map<uint64_t, size_t> mNextIndex;
    std::vector<ContactGroup> mGroups;
    std::vector<RawPoint> mPoints;
    Collision mCollision;  // reused for every callback
};

}  // namespace engine::detail
