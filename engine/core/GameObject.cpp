/*
 * Keeps each object's active-in-hierarchy flag equal to its own flag combined with its parent's,
 * and tells the world and the components when it changes. SetActive and ParentChanged both end in
 * RefreshActive, which carries the change down the tree. Both ways of adding a component go
 * through Attach. The static searches walk the current world's roots depth first and rely on the
 * flag to skip inactive branches.
 */
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

// The object starts inactive in the hierarchy, so searches miss it until RefreshActive has run.
GameObject::GameObject(World& world, std::string name)
    : mWorld(&world), mTransform(*this), mName(std::move(name)) {}

// Defined here, where Component is a complete type, because destroying the component list needs
// its destructor.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogError(fmt::format("\"{}\": layer {} is outside 0..31", mName, layer));
        return;
    }
    if (layer == mLayer) return;
    mLayer = layer;
    mTransform.NotifyWatcher();
}

bool GameObject::ParentActive() const {
    // These two are inactive whatever their parents are; any other root counts as having an active
    // parent.
    if (mIsTemplate || mHeld) return false;
    const Transform* parent = mTransform.parent();
    return parent ? parent->gameObject().mActiveInHierarchy : true;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool now = mActiveSelf && ParentActive();
    // Children depend on this object only through this flag, so an unchanged result ends the walk
    // here.
    if (now == mActiveInHierarchy) return;
    // Set before the hooks and the children run, since both read it.
    mActiveInHierarchy = now;
    mWorld->HierarchyChanged();
    if (!now) mWorld->StopRoutinesOf(*this);
    // Hooks may add components; walk by index.
    for (size_t i = 0; i < mComponents.size(); ++i) mWorld->UpdateActiveAndEnabled(*mComponents[i]);
    auto children = mTransform.children();
    for (Transform* child : children) child->gameObject().RefreshActive();
}

// Only a move to or from the top level changes the root list; going from one parent to another
// touches neither call.
void GameObject::ReparentFrom(Transform* oldParent, Transform* newParent) {
    if (!oldParent && newParent) mWorld->RemoveRoot(*this);
    if (oldParent && !newParent) mWorld->AddRoot(*this);
}

void GameObject::ParentChanged() { RefreshActive(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer and the ownership are settled before UpdateActiveAndEnabled, which may run
    // hooks. The reference stays valid after the move because the component itself does not change
    // address.
    c.mGameObject = this;
    mComponents.push_back(std::move(component));
    mWorld->HierarchyChanged();
    mWorld->UpdateActiveAndEnabled(c);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        LogError(fmt::format("{} is not a component type", type.name));
        return nullptr;
    }
    auto component = type.create();
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type, int index) const {
    for (const auto& c : mComponents) {
        const TypeInfo* t = c->type();
        // The index drops only on a type match: with index 1 the first match lowers it to 0 and
        // the second is returned.
        if (t && t->IsA(type) && index-- == 0) return c.get();
    }
    return nullptr;
}

namespace {
GameObject* FindActive(const Transform& t, std::string_view name) {
    const GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return const_cast<GameObject*>(&o);
    for (Transform* child : t.children()) {
        if (GameObject* found = FindActive(*child, name)) return found;
    }
    return nullptr;
}

template <class Visit>
void EachActive(const Transform& t, Visit& visit) {
    const GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    visit(const_cast<GameObject&>(o));
    for (Transform* child : t.children()) EachActive(*child, visit);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::current();
    if (nameOrPath.find('/') != std::string_view::npos) {
        // The text holds a slash, so front() is valid; "/Canvas/Panel" and "Canvas/Panel" mean the
        // same.
        std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
        GameObject* found = world.FindByPath(path);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    for (GameObject* root : world.roots()) {
        if (GameObject* found = FindActive(root->transform(), nameOrPath)) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* result = nullptr;
    auto visit = [&](GameObject& o) {
        // The walk does not stop early, so this test keeps the first match.
        if (!result && o.CompareTag(tag)) result = &o;
    };
    for (GameObject* root : World::current().roots()) EachActive(root->transform(), visit);
    return result;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    auto visit = [&](GameObject& o) {
        if (o.CompareTag(tag)) result.push_back(&o);
    };
    for (GameObject* root : World::current().roots()) EachActive(root->transform(), visit);
    return result;
}

}  // namespace engine
