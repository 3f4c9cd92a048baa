// An object of a scene: name, tag, layer, active flag, transform and components.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SlabAllocated.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;
struct TypeInfo;

// From the world's slabs, so that the objects made together are walked together.
class GameObject : public SlabAllocated<&SlabPool::Objects> {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *mWorld; }
    LifeToken* lifeToken() { return mLifetime.token(); }

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int layer() const { return mLayer; }
    void SetLayer(int layer);

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    // Templates sit outside the scene: never awake, never updated, only copied.
    bool isTemplate() const { return mIsTemplate; }
    bool destroyed() const { return mDestroyed; }

    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type, int index = 0) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component by its registered type; fields keep their defaults.
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // An active object by name, or by path from a root ("Canvas/Panel"); null if none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    // Recomputes active-in-hierarchy for this tree, running the enable/disable hooks.
    void RefreshActive();
    void ReparentFrom(Transform* oldParent, Transform* newParent);
    void ParentChanged();
    bool ParentActive() const;

    World* mWorld;
    // First, so the pose that moving objects touch every frame opens the object's memory.
    Transform mTransform;
    Lifetime mLifetime;
    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mIsTemplate = false;
    bool mDestroyed = false;
    bool mRetired = false;  // its components have had OnDisable/OnDestroy; freed soon after
    bool mHeld = false;  // built by a loader, waiting for its references before it wakes
    int mSceneHandle = 0;
    std::vector<std::unique_ptr<Component>> mComponents;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy && !mIsTemplate) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : mTransform.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !mActiveInHierarchy && !mIsTemplate) return result;
    for (T* own : GetComponents<T>()) result.push_back(own);
    for (Transform* child : mTransform.children()) {
        for (T* found : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            result.push_back(found);
        }
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &mTransform; t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
