/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks. Collect must run first: it
 * builds one group per collider pair, with the pair's points linked by index through one shared
 * array. Dispatch then compares this step's pair keys with last step's to choose the phase, and
 * calls Deliver once from each side of a pair. mGroups and mNextActive run parallel, so an index
 * into one is valid in the other until Dispatch swaps the record lists at its end.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsProxy.h"

namespace engine::detail {
namespace {

// Bodies closer than this count as touching, as common engines' contact offset does.
constexpr float kContactOffset = 0.01f;
enum Phase { kEnter, kStay, kExit };

// Sorting the ids first gives a pair the same key whichever body Bullet lists first: (7, 3) and
// (3, 7) both become 3 in the high half and 7 in the low.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, uint64_t hierarchyVersion) {
    mGroups.clear();
    mPoints.clear();
    // After the swap in Dispatch these two hold the older step's pairs, so they must be emptied
    // before this step's are added.
    mNextActive.clear();
    mNextIndex.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        PhysicsProxy* pa = ProxyOf(manifold->getBody0());
        PhysicsProxy* pb = ProxyOf(manifold->getBody1());
        if (!pa || !pb || !(pa->Listens(hierarchyVersion) || pb->Listens(hierarchyVersion))) continue;
        bool trigger = pa->kind == ProxyKind::Trigger || pb->kind == ProxyKind::Trigger;
        // A trigger needs real overlap, while solid pairs count slightly before they meet: a point
        // at distance 0.005 is kept for a collision and dropped for a trigger.
        float threshold = trigger ? 0.0f : kContactOffset;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = manifold->getContactPoint(j);
            if (pt.getDistance() > threshold) continue;
            Collider* a = pa->ColliderAt(pt.m_index0);
            Collider* b = pb->ColliderAt(pt.m_index1);
            if (!a || !b) continue;
            uint64_t key = PairKey(a->id(), b->id());
            // Several points, even from different manifolds, can belong to one pair. The first one
            // opens the group at the current end of mGroups; later ones find that index.
            auto [it, added] = mNextIndex.try_emplace(key, mGroups.size());
            if (added) {
                ContactGroup group{key, a, b, trigger, Vector3(0.0f), Vector3(0.0f), -1, -1};
                if (pa->kind == ProxyKind::Body) group.velocityA = pa->velocityBefore;
                if (pb->kind == ProxyKind::Body) group.velocityB = pb->velocityBefore;
                mGroups.push_back(group);
                mNextActive.push_back({key, a, b, trigger});
            }
            ContactGroup& group = mGroups[it->second];
            if (group.trigger) continue;
            // Keep every point oriented as the group's pair (a, b).
            bool flipped = group.a != a;
            // Bullet's normal points from its body B to its body A. When the group's a is on
            // Bullet's B side, the normal is negated and the point on the other surface is taken,
            // so stored points lie on b and normals run from b to a.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            RawPoint raw{FromBt(pt.m_positionWorldOnB), flipped ? -normal : normal,
                         pt.getDistance(), pt.getAppliedImpulse(), -1};
            if (flipped) raw.point = FromBt(pt.m_positionWorldOnA);
            int index = static_cast<int>(mPoints.size());
            mPoints.push_back(raw);
            // Links are indices because mPoints may reallocate as it grows. Appending at the tail
            // keeps the points in the order Bullet gave them.
            if (group.lastPoint >= 0)
                mPoints[group.lastPoint].next = index;
            else
                group.firstPoint = index;
            group.lastPoint = index;
        }
    }
}

// Tells one side of a pair: the components on the collider's own object, then those on its body's
// object.
void ContactTracker::Deliver(Collider& self, Collider& other, int phase, const ContactGroup* group,
                             bool selfIsA) {
    GameObject& object = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    // Stays null when the body sits on the collider's own object, so that its components are not
    // called twice.
    GameObject* bodyObject = rb && &rb->gameObject() != &object ? &rb->gameObject() : nullptr;
    bool trigger = group ? group->trigger : false;
    if (!trigger && phase != kExit && group) {
        mCollision.otherCollider = &other;
        mCollision.contacts.clear();
        Vector3 impulse(0.0f);
        for (int i = group->firstPoint; i >= 0; i = mPoints[i].next) {
            const RawPoint& p = mPoints[i];
            // Each side sees normals that point towards itself, so the summed impulses of the two
            // sides are opposite.
            Vector3 normal = selfIsA ? p.normalOnB : -p.normalOnB;
            mCollision.contacts.push_back({p.point, normal, &self, &other, p.separation});
            impulse += normal * p.impulse;
        }
        mCollision.impulse = impulse;
        // The other side's velocity minus our own: if a moves at 3 and b rests, a is told -3 and b
        // is told 3.
        mCollision.relativeVelocity =
            selfIsA ? group->velocityB - group->velocityA : group->velocityA - group->velocityB;
    } else {
        mCollision.otherCollider = &other;
        mCollision.contacts.clear();
        mCollision.impulse = Vector3(0.0f);
        mCollision.relativeVelocity = Vector3(0.0f);
    }
    for (GameObject* receiver : {&object, bodyObject}) {
        if (!receiver || !receiver->activeInHierarchy() || receiver->destroyed()) continue;
        const auto& components = receiver->components();
        // Indexing with the size read on each turn, and no iterator held, lets a callback append a
        // component during the loop.
        for (size_t k = 0; k < components.size(); ++k) {
            Component* c = components[k].get();
            if (c->destroyed()) continue;
            if (trigger) {
                if (phase == kEnter)
                    c->OnTriggerEnter(other);
                else if (phase == kStay)
                    c->OnTriggerStay(other);
                else
                    c->OnTriggerExit(other);
            } else {
                if (phase == kEnter)
                    c->OnCollisionEnter(mCollision);
                else if (phase == kStay)
                    c->OnCollisionStay(mCollision);
                else
                    c->OnCollisionExit(mCollision);
            }
        }
    }
}

void ContactTracker::Dispatch(TimeState& time) {
    bool wasFixed = time.inFixedStep;
    time.inFixedStep = true;  // deltaTime answers the fixed step inside contact callbacks
    for (size_t g = 0; g < mGroups.size(); ++g) {
        const PairRecord& record = mNextActive[g];
        // mActiveIndex still describes the previous step here, which is why the swap has to wait
        // until both loops are done.
        int phase = mActiveIndex.count(record.key) ? kStay : kEnter;
        if (Collider* a = record.a.get()) {
            if (Collider* b = record.b.get()) Deliver(*a, *b, phase, &mGroups[g], true);
        }
        // Both references are asked again, since the first side's callback may have destroyed
        // either collider.
        if (Collider* b = record.b.get()) {
            if (Collider* a = record.a.get()) Deliver(*b, *a, phase, &mGroups[g], false);
        }
    }
    for (const PairRecord& record : mActive) {
        if (mNextIndex.count(record.key)) continue;
        Collider* a = record.a.get();
        Collider* b = record.b.get();
        if (!a || !b) continue;  // one side is gone: nothing to tell
        ContactGroup exit{record.key, a, b, record.trigger, Vector3(0.0f), Vector3(0.0f), -1, -1};
        Deliver(*a, *b, kExit, &exit, true);
        Deliver(*b, *a, kExit, &exit, false);
    }
    std::swap(mActive, mNextActive);
    std::swap(mActiveIndex, mNextIndex);
    time.inFixedStep = wasFixed;
}

}  // namespace engine::detail
