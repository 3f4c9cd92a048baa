// Our side of one Bullet collision object: which colliders and body it stands for, and what
// it was last synced with (internal to engine/physics).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class PhysicsWorldImpl;

enum class ProxyKind : uint8_t { Static, Body, Trigger, Controller };

// One Bullet collision object: a body with its colliders, or one static collider, trigger or
// character controller. A static one watches its transform, so that steps leave it alone
// until something about it changes.
struct PhysicsProxy final : TransformWatcher {
    ProxyKind kind = ProxyKind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // one per collider, plus wrappers
    btCollisionShape* sharedShape = nullptr;  // static: the world's shape of its size, if any
    std::vector<std::shared_ptr<void>> keepAlive;           // meshes the shapes point into
    std::vector<Collider*> colliders;                       // bodies: compound children order
    Collider* first = nullptr;                              // colliders[0], kept at hand
    Rigidbody* rigidbody = nullptr;  // bodies: the owner; triggers: the body they ride on
    Transform* transform = nullptr;  // whose pose the proxy follows (a collider's, or the body's)
    Vector3 lastPosition{0.0f};      // the transform's pose when last synced
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 velocityBefore{0.0f};  // bodies: linear velocity at the start of the step
    int layer = 0;
    int index = 0;  // in the world's proxy list
    bool inWorld = false;
    bool batched = false;              // static: in the broadphase as one of many added together
    bool hasBodyOrController = false;  // counts for trigger reports
    bool reportedBadPose = false;      // a NaN transform was logged once
    bool empty = false;                // a body with no collider: simulated, touches nothing
    // Some component on its objects may want contact callbacks; pairs of two proxies that
    // do not are never reported (nobody would hear it).
    bool listens = true;
    size_t componentCount = SIZE_MAX;
    uint64_t listensSeen = UINT64_MAX;  // the world's hierarchy version `listens` was found for
    // Not a body: the pose version of its transform when its collision object last followed it.
    uint64_t syncedPose = 0;
    PhysicsWorldImpl* world = nullptr;
    // Static: it heads, or is in, the chain of proxies told of its transform's changes.
    bool watching = false;
    PhysicsProxy* nextWatching = nullptr;

    // Whether some component may want this proxy's contacts, recounted when the world's
    // objects or components changed since it was last asked.
    bool Listens(uint64_t hierarchyVersion);
    // From the physics pool: many are made at once.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size) noexcept;
    void TransformChanged() override;

    btRigidBody* body() const { return static_cast<btRigidBody*>(object.get()); }
    bool dynamic() const;
    Collider* ColliderAt(int child) const;
};

// The proxy a Bullet object was made for; null for objects that are not ours.
inline PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine::detail
