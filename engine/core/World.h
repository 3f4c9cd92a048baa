// One running game: its objects, clocks, delayed calls, routines and systems, and the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Component;

// The slot of a system type in every world's table; the same type always gets the same one.
size_t SystemSlotOf(std::type_index type);

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running; components reach their services through it.
    static World& current();
    static World* currentOrNull();

    // A new, active root object (or a child of `parent`) of the current scene.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A new template root: kept out of the scene, only copied by Instantiate.
    GameObject* CreateTemplate(std::string name);
    // Deep copy of an object tree, its components and their registered fields; references
    // inside the tree point into the copy. Runs Awake/OnEnable of the copy at once.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    // Removal at the end of the frame (or after `delay` seconds of game time).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    // Immediate removal, for loaders and scene unloads only.
    void DestroyImmediate(GameObject* object);
    // Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Runs one frame of `realSeconds` of real time.
    void Frame(double realSeconds);

    // Root objects of the scene and the survivors, in hierarchy order.
    const std::vector<GameObject*>& roots() const { return mRoots; }
    const std::vector<GameObject*>& templates() const { return mTemplates; }
    // Any object (active or not) by path from a root: "Canvas/Panel[1]/Label".
    GameObject* FindByPath(std::string_view path) const;
    // A descendant by a relative path ("Panel/Label", "Item[2]", ".", ".."); null if none.
    static GameObject* FindRelative(const GameObject& from, std::string_view path);
    // The path by which FindByPath finds the object again.
    static std::string PathOf(const GameObject& object);
    size_t objectCount() const { return mObjects.size(); }

    TimeState& time() { return mTime; }
    const TimeState& time() const { return mTime; }
    DelayedCalls& delayedCalls() { return mDelayedCalls; }
    RoutineScheduler& routines() { return mRoutines; }

    // The game asks for its systems dozens of times a frame: each type has a dense slot, so
    // finding one is an index rather than a hash of the type's name.
    template <class T>
    T* system() const {
        static const size_t slot = SystemSlotOf(std::type_index(typeid(T)));
        return slot < mSystemSlots.size() ? static_cast<T*>(mSystemSlots[slot]) : nullptr;
    }
    const std::vector<std::unique_ptr<WorldSystem>>& systems() const { return mSystems; }

    // Counts changes to which objects are where, which are active and which components they
    // have: whatever was gathered from a subtree holds while the count stands.
    uint64_t hierarchyVersion() const { return mHierarchyVersion; }
    void HierarchyChanged() { ++mHierarchyVersion; }

    // A component's base hook answered: its phase lists are compacted at the frame's end.
    void MarkPhasesDirty() { mPhaseListsDirty = true; }

    // Scene bookkeeping: objects created from now on belong to this scene handle;
    // survivors of scene loads have kSurvivorScene.
    static constexpr int kSurvivorScene = -1;
    int currentSceneHandle() const { return mSceneHandle; }
    void SetCurrentSceneHandle(int handle) { mSceneHandle = handle; }
    // Removes at once every object of the scenes except the survivors and the scene `keep`.
    void UnloadSceneObjects(int keep = 0);

    // Loaders build a tree held asleep, resolve its references, then wake it: Awake and
    // OnEnable run here, Start before the next update.
    GameObject* CreateHeld(std::string name, Transform* parent = nullptr);
    // A held copy of a tree (names kept, fields copied and re-pointed), for loaders.
    GameObject* CopyHeld(const GameObject& original, Transform* parent = nullptr);
    void ActivateLoaded(GameObject& root);
    // Wakes several loaded roots as one scene: every object is active before any Awake runs,
    // so Awake can find objects of later roots.
    void ActivateLoaded(const std::vector<GameObject*>& roots);
    // Template trees are built the same way, then kept asleep.
    GameObject* CreateTemplateChild(std::string name, Transform& parent);

private:
    friend class GameObject;
    friend class Component;

    GameObject* NewObject(std::string name, Transform* parent, bool isTemplate, bool held);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    GameObject* CopyTree(const GameObject& source, Transform* parent, bool held, RemapTable& table,
                         std::vector<std::pair<const Component*, Component*>>& pairs);
    GameObject* InstantiateTree(const GameObject& original, Transform* parent,
                                const Vector3* position, const Quaternion* rotation, bool wake);
    void MarkActiveFlags(GameObject& object);
    void WakeTree(GameObject& object);
    void RetireTree(GameObject& object, std::vector<GameObject*>& freed);
    void RetireComponent(Component& component);
    void FreeTree(GameObject& root);
    void FreeTrees(const std::vector<GameObject*>& roots);
    void ComponentAttached(Component& component);
    void UpdateActiveAndEnabled(Component& component);
    void QueueStart(Component& component);
    void FlushStarts();
    void RunPhase(std::vector<Component*>& list, int hook);
    void ApplyDestruction();
    void FreeObject(GameObject* object);
    void CompactPhaseLists();
    void StopRoutinesOf(GameObject& object);
    void RunDelayedDestroys();

    TimeState mTime;
    DelayedCalls mDelayedCalls;
    RoutineScheduler mRoutines;
    std::vector<std::unique_ptr<WorldSystem>> mSystems;
    std::vector<WorldSystem*> mSystemSlots;  // by SystemSlotOf of each system's own type

    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::unordered_map<GameObject*, size_t> mObjectIndex;
    std::vector<GameObject*> mRoots;
    std::vector<GameObject*> mTemplates;
    std::vector<Component*> mPendingStart;
    std::vector<Component*> mFixedList, mUpdateList, mLateList;
    std::vector<Ref<GameObject>> mDestroyQueue;
    std::vector<Ref<Component>> mComponentDestroyQueue;
    uint64_t mHierarchyVersion = 0;
    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
        Ref<Component> component;
    };
    std::vector<DelayedDestroy> mDelayedDestroys;
    bool mPhaseListsDirty = false;
    int mSceneHandle = 1;
};

// Free functions in the style the game's components are written in.
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* object);

// What was gathered from a world's hierarchy holds while its hierarchy count stands. `Renew`
// answers whether to gather again (the first time, or after a change) and takes the count.
class HierarchyStamp {
public:
    bool Renew(const World& world) {
        const uint64_t now = world.hierarchyVersion();
        if (now == mSeen) return false;
        mSeen = now;
        return true;
    }

private:
    uint64_t mSeen = UINT64_MAX;  // no count yet
};

}  // namespace engine
