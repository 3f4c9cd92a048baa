// The base of every behaviour the engine attaches to an object and calls at fixed moments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SlabAllocated.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;
struct MethodInfo;
struct Collision;  // defined by the physics module
class Collider;    // defined by the physics module

// From the world's slabs, so that the components made together are walked together.
class Component : public SlabAllocated<&SlabPool::Components> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *mGameObject; }
    Transform& transform() const;
    World& world() const;
    LifeToken* lifeToken() { return mLifetime.token(); }
    // The registered type of this component (null for unregistered helper classes).
    const TypeInfo* type() const;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return mActiveAndEnabled; }
    bool destroyed() const { return mDestroyed; }

    template <class T>
    T* GetComponent() const;

    // Delayed calls of a registered method by name, in scaled game time.
    void Invoke(std::string_view method, float seconds);
    void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Routines run until they finish, are stopped, or their object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Hooks. The engine only calls the per-frame ones on components that override them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionStay(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // The pointer was pressed on this object's collider.
    virtual void OnMouseDown() {}

private:
    friend class World;
    friend class GameObject;
    friend class DelayedCalls;
    friend class RoutineScheduler;

    // Bits of the per-frame hooks the base class answered: those are dropped from dispatch.
    enum HookBits : uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4 };

    struct PendingInvoke {
        const MethodInfo* method;
        uint32_t pending;
        uint32_t epoch;
    };
    // Index into the pending invokes (which only grow, so indices stay valid).
    uint32_t InvokeSlot(const MethodInfo* method);
    // Delayed calls and routines, kept apart: most components never have any, and the
    // per-frame dispatch reads only the head of each component.
    struct Scheduled {
        std::vector<PendingInvoke> invokes;
        std::vector<RoutineId> routines;
    };
    Scheduled& scheduled();

    GameObject* mGameObject = nullptr;
    mutable const TypeInfo* mType = nullptr;  // looked up once
    Lifetime mLifetime;
    bool mEnabled = true;
    bool mActiveAndEnabled = false;
    bool mAwoken = false;
    bool mStarted = false;
    bool mQueuedForStart = false;
    bool mDestroyed = false;
    uint8_t mMissingHooks = 0;
    std::unique_ptr<Scheduled> mScheduled;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
}  // namespace engine
