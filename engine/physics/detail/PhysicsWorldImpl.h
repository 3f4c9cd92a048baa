// The physics world's insides: Bullet's world and the proxies it holds, kept in step with
// the game's colliders and bodies (internal to engine/physics).
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/physics/detail/PhysicsQueries.h"
#include "engine/physics/detail/SharedShapes.h"
#include "engine/physics/detail/StaticBroadphase.h"

namespace engine {
class Collider;
class CharacterController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class PhysicsWorldImpl {
public:
    // Layer pairs the table ignores never collide in this world.
    PhysicsWorldImpl(World& world, const Layers::Table& layers);
    ~PhysicsWorldImpl();

    void Step(float dt);

    // Enabled colliders are built at the next step or query, so that code that adds one and
    // then sets its size (or mesh) in the same breath gets what it asked for.
    void QueueCollider(Collider& collider);
    void FlushPending();
    void AddCollider(Collider& collider);
    // `rb`: the body it belongs to (FindBodyFor), found already.
    void AddCollider(Collider& collider, Rigidbody* rb);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // A body's settings (mass, kinematic...) changed: rebuilds what needs it.
    void ApplyBodySettings(Rigidbody& body, float dt);
    void MoveController(PhysicsProxy& proxy, const Vector3& position);
    // Sweeps a character controller by `motion`; returns its CollisionFlags.
    int MoveCharacter(CharacterController& controller, const Vector3& motion, bool& grounded);

    // Queries see colliders enabled since the last step.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, int mask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int mask, QueryTriggerInteraction triggers, RaycastHit* hit,
                    const btCollisionObject* ignore = nullptr);
    // Colliders touching the ball, sorted by creation; stops after `limit`.
    int OverlapSphere(const Vector3& position, float radius, int mask,
                      QueryTriggerInteraction triggers, std::vector<Collider*>& out, size_t limit);
    Vector3 ClosestPoint(const Collider& collider, const Vector3& p) const {
        return PhysicsQueries::ClosestPoint(collider, p);
    }
    Bounds ColliderBounds(const Collider& collider) const {
        return PhysicsQueries::ColliderBounds(collider);
    }

    Vector3 gravity() const { return mGravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (mLayerMatrix[a] >> b) & 1u; }
    bool PairNeeded(const PhysicsProxy& a, const PhysicsProxy& b) const;
    // Something a static proxy copied changed (its pose, scale, parent, layer or collider):
    // the next step looks at it again.
    void MarkChanged(PhysicsProxy& proxy) { mVisit[proxy.index] = 1; }
    // A collider's fields were set (its shape, say).
    void ColliderChanged(Collider& collider);

    btDiscreteDynamicsWorld& bullet() { return *mWorld; }
    float lastStep() const { return mLastStep; }

private:
    bool HitsTriggers(QueryTriggerInteraction q) const;

    PhysicsProxy* NewProxy(ProxyKind kind);
    void DeleteProxy(PhysicsProxy* proxy);
    void BuildProxy(PhysicsProxy& proxy);
    // Frees the proxy's Bullet object and its shapes (or gives back its share of one).
    void DropBuilt(PhysicsProxy& proxy);
    // Extract, build and (when `insert`) insert, carrying the forces added since the last step.
    void RebuildProxy(PhysicsProxy& proxy, bool insert);
    void InsertProxy(PhysicsProxy& proxy);
    void ExtractProxy(PhysicsProxy& proxy);
    void Watch(PhysicsProxy& proxy);
    void Unwatch(PhysicsProxy& proxy);
    // Builds the queue; many static colliders among it go into Bullet together.
    void AddPending(std::span<Collider* const> pending);
    std::unique_ptr<btCollisionShape> MakeShape(PhysicsProxy& proxy, Collider& collider,
                                                const Vector3& scale);
    void RecordBuilt(Collider& collider);
    bool NeedsRebuild(PhysicsProxy& proxy);
    void SyncBeforeStep(float dt);
    // Hands Bullet what changed on one proxy; false when its colliders left for other proxies
    // (the proxy may be gone).
    bool SyncProxy(PhysicsProxy& proxy, float dt);
    // The first proxy from `index` on that a step looks at, or the proxy count.
    size_t NextToVisit(size_t index) const;
    void WriteBackAfterStep();
    // After the write-back moved a body from `poseBefore`: its colliders stay as checked.
    void KeepChecked(PhysicsProxy& proxy, uint64_t poseBefore);
    Rigidbody* FindBodyFor(Collider& collider) const;
    void ReattachSubtree(Transform& root);

    World& mGameWorld;
    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::unique_ptr<btOverlapFilterCallback> mFilter;
    SharedShapes mSharedShapes;  // before the proxies, which point into it
    std::vector<PhysicsProxy*> mProxies;
    // By proxy index: 1 for those a step looks at (bodies, triggers, controllers, and static
    // colliders marked changed), 0 for static ones as they were.
    std::vector<uint8_t> mVisit;
    std::vector<Collider*> mPending;
    Vector3 mGravity{0.0f, -9.81f, 0.0f};
    uint32_t mLayerMatrix[32];
    float mLastStep = 0.02f;

    ContactTracker mContacts;
    std::optional<PhysicsQueries> mQueries;  // made once Bullet's world exists
    std::optional<StaticBroadphase> mStatics;
    // While a queue of many is built: static proxies built and waiting to go in together.
    std::vector<PhysicsProxy*>* mBatch = nullptr;
};

// The running world's physics internals; null when none.
PhysicsWorldImpl* CurrentPhysics();

}  // namespace engine::detail
