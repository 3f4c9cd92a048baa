/*
 * Owns a world's objects and systems and drives them frame by frame. Frame advances the clocks,
 * then runs starts, fixed steps, updates, delayed calls, coroutines and late updates in a set
 * order, and applies queued destruction near the end. A component gets Awake and OnEnable as it
 * becomes active, and enters the phase lists once FlushStarts has called Start. Loaded or copied
 * trees are built inactive and woken in one go by ActivateLoaded. Freeing works the other way
 * round: a whole batch is retired through its callbacks before memory is released, because the
 * root, phase and index tables hold plain pointers into what mObjects owns.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/IndexedName.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

// Not owned. The most recently constructed world takes this over, and destroying a world leaves it
// null.
World* gCurrent = nullptr;

struct SystemEntry {
    int order;
    SystemFactory factory;
};
// Built on first use, so systems can be registered during static initialization, whatever the
// order of the source files.
std::vector<SystemEntry>& SystemFactories() {
    static std::vector<SystemEntry> factories;
    return factories;
}

void WorldLogClock(long& frame, double& time, double& unscaledTime) {
    // The clock stays installed after a world is gone; the caller's values are then left as they
    // were.
    if (!gCurrent) return;
    frame = gCurrent->time().frameCount;
    time = gCurrent->time().time;
    unscaledTime = gCurrent->time().unscaledTime;
}

template <class List, class NameOf>
GameObject* PickNamed(const List& list, std::string_view segment, NameOf nameOf) {
    // An index no sibling list could reach names nothing.
    Result<IndexedName> parsed = ParseIndexedName(segment);
    if (!parsed) return nullptr;
    int index = parsed->index;
    for (auto* item : list) {
        GameObject& o = nameOf(item);
        // Only items with the right name count the index down: with index 2, two matches pass by
        // and the third is returned.
        if (o.name() == parsed->name && index-- == 0) return &o;
    }
    return nullptr;
}

}  // namespace

bool RegisterSystem(int order, SystemFactory factory) {
    auto& factories = SystemFactories();
    factories.push_back({order, std::move(factory)});
    // The sort is stable, so systems of equal order keep the order they were registered in. Worlds
    // already built are not affected.
    std::stable_sort(factories.begin(), factories.end(),
                     [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
    return true;
}

World& World::current() {
    if (!gCurrent) {
        // abort() skips normal exit handling, so the log is flushed by hand first.
        FlushLog();
        std::fprintf(stderr, "fatal: no world is running\n");
        std::abort();
    }
    return *gCurrent;
}
World* World::currentOrNull() { return gCurrent; }

// Gives each type a small number, the same for all worlds in the process: the first type asked for
// gets 0, the next 1. A known type keeps its slot, because emplace does not overwrite.
size_t SystemSlotOf(std::type_index type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, size_t> slots;
    std::lock_guard lock(guard);
    return slots.emplace(type, slots.size()).first->second;
}

World::World() {
    // Set before the factories run, so that a system can already use World::current() while it is
    // built.
    gCurrent = this;
    SetLogClock(&WorldLogClock);
    for (const SystemEntry& entry : SystemFactories()) {
        std::unique_ptr<WorldSystem> system = entry.factory(*this);
        if (!system) continue;
        WorldSystem& raw = *system;
        // typeid of a reference to a polymorphic object gives its concrete type, so a system is
        // filed under its own class and not under WorldSystem.
        size_t slot = SystemSlotOf(std::type_index(typeid(raw)));
        // Slots of types this world has no system for stay null.
        if (mSystemSlots.size() <= slot) mSystemSlots.resize(slot + 1, nullptr);
        mSystemSlots[slot] = &raw;
        mSystems.push_back(std::move(system));
    }
}

World::~World() {
    // Another world may have become current since; the callbacks below must find this one.
    gCurrent = this;
    // Every object goes through OnDisable/OnDestroy while the systems still exist.
    FreeTrees(std::vector<GameObject*>(mRoots));
    FreeTrees(std::vector<GameObject*>(mTemplates));
    mObjects.clear();
    // The slots point into the systems, so they go first. Systems are then destroyed last to
    // first, the reverse of their creation.
    mSystemSlots.clear();
    while (!mSystems.empty()) mSystems.pop_back();
    gCurrent = nullptr;
}

GameObject* World::NewObject(std::string name, Transform* parent, bool isTemplate, bool held) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    // Anything created under a template is part of the template, whichever Create function was
    // called.
    raw->mIsTemplate = isTemplate || (parent && parent->gameObject().mIsTemplate);
    raw->mHeld = held && !parent;
    raw->mSceneHandle = mSceneHandle;
    // The size before the push is the position the object is about to take; FreeObject relies on
    // this index.
    mObjectIndex[raw] = mObjects.size();
    mObjects.push_back(std::move(object));
    HierarchyChanged();
    if (parent) {
        // Linked directly instead of through SetParent: the object is new, so there is no old
        // parent to leave and no world pose to keep.
        raw->mTransform.mParent = parent;
        parent->mChildren.push_back(&raw->mTransform);
    } else if (isTemplate) {
        mTemplates.push_back(raw);
    } else {
        mRoots.push_back(raw);
    }
    raw->mActiveInHierarchy = raw->mActiveSelf && raw->ParentActive();
    return raw;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false, false);
}
GameObject* World::CreateTemplate(std::string name) {
    return NewObject(std::move(name), nullptr, true, false);
}
GameObject* World::CreateHeld(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false, true);
}
GameObject* World::CreateTemplateChild(std::string name, Transform& parent) {
    return NewObject(std::move(name), &parent, true, false);
}

void World::ActivateLoaded(GameObject& root) { ActivateLoaded(std::vector<GameObject*>{&root}); }

// Sets flags only and calls no component. The parent's flag is settled before its children read
// it, and the walk stops at an inactive object.
void World::MarkActiveFlags(GameObject& object) {
    object.mActiveInHierarchy = object.mActiveSelf && object.ParentActive();
    HierarchyChanged();
    if (!object.mActiveInHierarchy) return;
    for (Transform* child : object.mTransform.children()) MarkActiveFlags(child->gameObject());
}

void World::WakeTree(GameObject& object) {
    // Checked again here because a callback earlier in the walk may have deactivated or destroyed
    // this object.
    if (!object.mActiveInHierarchy || object.mDestroyed) return;
    // Indexed, with the size read each time, since Awake or OnEnable may add components and move
    // the vector's storage.
    for (size_t i = 0; i < object.mComponents.size(); ++i) {
        UpdateActiveAndEnabled(*object.mComponents[i]);
    }
    auto children = object.mTransform.children();
    for (Transform* child : children) WakeTree(child->gameObject());
}

// Two passes: the flags of all roots are set before the first Awake runs, so a callback in one
// tree sees the others as active already.
void World::ActivateLoaded(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        root->mHeld = false;
        MarkActiveFlags(*root);
    }
    for (GameObject* root : roots) WakeTree(*root);
}

void World::AddRoot(GameObject& object) {
    // Templates are listed in mTemplates and must not turn up among the roots.
    if (object.mIsTemplate) return;
    if (std::find(mRoots.begin(), mRoots.end(), &object) == mRoots.end()) mRoots.push_back(&object);
}

void World::RemoveRoot(GameObject& object) {
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &object), mRoots.end());
}

// Brings a component in line with its enabled flag and its object's state. Awake runs once, when
// the object is first active, even if the component itself is disabled.
void World::UpdateActiveAndEnabled(Component& c) {
    GameObject& go = *c.mGameObject;
    if (go.mActiveInHierarchy && !c.mAwoken && !c.mDestroyed) {
        c.mAwoken = true;
        c.Awake();
    }
    // Worked out after Awake, which may have disabled the component or destroyed it.
    bool now = c.mEnabled && go.mActiveInHierarchy && !c.mDestroyed;
    if (now == c.mActiveAndEnabled) return;
    // Stored before the callback, so a nested call from OnEnable or OnDisable compares against the
    // new state and does not repeat it.
    c.mActiveAndEnabled = now;
    if (now) {
        c.OnEnable();
        if (!c.mStarted) QueueStart(c);
    } else {
        c.OnDisable();
    }
}

void World::QueueStart(Component& c) {
    if (c.mQueuedForStart) return;
    c.mQueuedForStart = true;
    mPendingStart.push_back(&c);
}

void World::FlushStarts() {
    while (!mPendingStart.empty()) {
        std::vector<Component*> pending;
        // Start may queue further components. They land in the emptied member list and the outer
        // loop takes them in the same flush.
        pending.swap(mPendingStart);
        for (Component* c : pending) {
            c->mQueuedForStart = false;
            if (c->mDestroyed || c->mStarted) continue;
            if (!c->mActiveAndEnabled) continue;  // queued again when next enabled
            // Set before the call, so being disabled and enabled again inside Start does not queue
            // a second one.
            c->mStarted = true;
            c->Start();
            // Joins all three lists; CompactPhaseLists later drops it from those whose hook its
            // mMissingHooks marks as absent.
            mFixedList.push_back(c);
            mUpdateList.push_back(c);
            mLateList.push_back(c);
        }
    }
}

void World::RunPhase(std::vector<Component*>& list, int hook) {
    // Components started during the phase join at the next flush, so the size is fixed here.
    const size_t count = list.size();
    Component* const* items = list.data();
    // Components of a large world lie beyond the caches: ask for the ones ahead early.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count; ++i) {
        // The bound keeps the look-ahead from reading past the end of the list.
        if (i + kAhead < count) __builtin_prefetch(items[i + kAhead]);
        Component* c = items[i];
        // Checked at each turn, so a component disabled earlier in this phase is skipped.
        if (!c->mActiveAndEnabled) continue;
        switch (hook) {
            case Component::kNoUpdate: c->Update(); break;
            case Component::kNoFixedUpdate: c->FixedUpdate(); break;
            default: c->LateUpdate(); break;
        }
    }
}

// Reads each listed component, so it has to run after components are retired and before they are
// freed. Erasing keeps the order, so the rest still run in the order they started.
void World::CompactPhaseLists() {
    if (!mPhaseListsDirty) return;
    mPhaseListsDirty = false;
    auto compact = [](std::vector<Component*>& list, uint8_t bit) {
        std::erase_if(list, [bit](Component* c) { return c->mDestroyed || (c->mMissingHooks & bit); });
    };
    compact(mFixedList, Component::kNoFixedUpdate);
    compact(mUpdateList, Component::kNoUpdate);
    compact(mLateList, Component::kNoLateUpdate);
    std::erase_if(mPendingStart, [](Component* c) { return c->mDestroyed; });
}

void World::Frame(double realSeconds) {
    TimeState& t = mTime;
    ++t.frameCount;
    float unscaled = static_cast<float>(std::max(0.0, realSeconds));
    // A stall of 2 seconds at time scale 0.5 reports 2 as the unscaled delta, but advances scaled
    // time by only 1/3 * 0.5, about 0.167.
    float capped = std::min(unscaled, t.maximumDeltaTime);
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = capped * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += realSeconds;
    // The coroutine scheduler keeps its own copy of the clocks, which must be current before its
    // BeginFrame.
    mRoutines.time = t.time;
    mRoutines.unscaledTime = t.unscaledTime;
    mRoutines.frame = t.frameCount;
    mRoutines.BeginFrame();

    for (auto& s : mSystems) s->BeginFrame();
    FlushStarts();

    // The step length is not scaled: a lower time scale means fewer steps.
    t.accumulator += t.deltaTime;
    const double step = t.fixedDeltaTime;
    // With 0.05 accumulated and a step of 0.02, two steps run and 0.01 is carried over. The 1e-7
    // lets a sum that rounding left just short of a step count as one, and the max stops the tiny
    // negative rest from being carried.
    while (t.accumulator + 1e-7 >= step) {
        t.accumulator = std::max(0.0, t.accumulator - step);
        t.fixedTime += step;
        // While this is set, Time::deltaTime() and Time::time() give the fixed step's values, also
        // to any Start run by the flush below.
        t.inFixedStep = true;
        FlushStarts();
        RunPhase(mFixedList, Component::kNoFixedUpdate);
        for (auto& s : mSystems) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }

    FlushStarts();
    RunPhase(mUpdateList, Component::kNoUpdate);
    mDelayedCalls.RunDue(t.time);
    RunDelayedDestroys();
    mRoutines.ResumeAfterUpdate(t.frameCount);
    for (auto& s : mSystems) s->AfterUpdate();

    FlushStarts();
    RunPhase(mLateList, Component::kNoLateUpdate);
    mRoutines.ResumeEndOfFrame();

    // Objects passed to Destroy stay in memory until here, past the late updates and end-of-frame
    // coroutines.
    ApplyDestruction();
    CompactPhaseLists();
    for (auto& s : mSystems) s->EndFrame();
    LogFrameEnded();
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->mDestroyed) return;
    if (object->mIsTemplate) {
        LogError(fmt::format("Destroying template \"{}\" is not permitted", object->name()));
        return;
    }
    if (delay > 0.0f) {
        // Due in scaled time: a delay of 2.5 asked for at time 10 falls due at 12.5, and at time
        // scale 0 it waits.
        mDelayedDestroys.push_back({mTime.time + delay, object, nullptr});
        return;
    }
    // The flag stops a second request from queuing the object again. Its components are not
    // disabled yet and keep running until ApplyDestruction.
    object->mDestroyed = true;
    mDestroyQueue.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
    if (!component || component->mDestroyed) return;
    if (delay > 0.0f) {
        mDelayedDestroys.push_back({mTime.time + delay, nullptr, component});
        return;
    }
    // No flag is set here, so a component may be queued twice; ApplyDestruction skips the second
    // entry, whose reference is null by then.
    mComponentDestroyQueue.emplace_back(component);
}

void World::RunDelayedDestroys() {
    if (mDelayedDestroys.empty()) return;
    std::vector<DelayedDestroy> due;
    // Due entries are moved out in the order they were requested, not by due time. Their targets
    // may have gone in the meantime, hence the null checks below.
    std::erase_if(mDelayedDestroys, [&](DelayedDestroy& d) {
        if (d.due > mTime.time) return false;
        due.push_back(d);
        return true;
    });
    for (DelayedDestroy& d : due) {
        if (GameObject* o = d.object.get()) Destroy(o);
        if (Component* c = d.component.get()) Destroy(c);
    }
}

void World::StopRoutinesOf(GameObject& object) {
    for (auto& c : object.mComponents) {
        c->StopAllCoroutines();
    }
}

// Runs the closing callbacks but frees nothing; the caller releases the memory once the phase
// lists no longer point at the component.
void World::RetireComponent(Component& c) {
    if (c.mDestroyed) return;
    if (c.mActiveAndEnabled) {
        c.mActiveAndEnabled = false;
        c.OnDisable();
    }
    // A component that never had Awake gets no OnDestroy either.
    if (c.mAwoken) c.OnDestroy();
    c.mDestroyed = true;
    mPhaseListsDirty = true;
    // Stopped after the callbacks, which may have started coroutines of their own.
    c.StopAllCoroutines();
}

void World::RetireTree(GameObject& object, std::vector<GameObject*>& freed) {
    if (object.mRetired) return;  // already on its way out in this batch
    // Separate from mDestroyed, which Destroy sets as early as queuing and so cannot show whether
    // the callbacks have run.
    object.mRetired = true;
    object.mDestroyed = true;
    StopRoutinesOf(object);
    for (size_t i = 0; i < object.mComponents.size(); ++i) RetireComponent(*object.mComponents[i]);
    // Parents are added before their children; FreeTrees walks the list backwards to free children
    // first.
    freed.push_back(&object);
    auto children = object.mTransform.children();
    for (Transform* child : children) RetireTree(child->gameObject(), freed);
}

void World::FreeObject(GameObject* object) {
    auto it = mObjectIndex.find(object);
    if (it == mObjectIndex.end()) return;
    size_t index = it->second;
    mObjectIndex.erase(it);
    // Fills the gap with the last object, so removal takes constant time. Freeing B from A, B, C,
    // D moves D to position 1 and updates its index, then drops the last entry.
    if (index + 1 != mObjects.size()) {
        std::swap(mObjects[index], mObjects.back());
        mObjectIndex[mObjects[index].get()] = index;
    }
    mObjects.pop_back();
}

void World::FreeTree(GameObject& root) { FreeTrees({&root}); }

// Every tree is retired (OnDisable/OnDestroy) before any object is freed, and the phase and
// root lists are swept once, so freeing a scene of many roots costs O(objects), not
// O(roots × objects). A tree that a callback has already freed is skipped.
void World::FreeTrees(const std::vector<GameObject*>& roots) {
    HierarchyChanged();
    // Held as references because a callback in one tree may free another root of the batch, whose
    // entry then reads null.
    std::vector<Ref<GameObject>> batch(roots.begin(), roots.end());
    std::vector<GameObject*> freed;
    for (Ref<GameObject>& ref : batch) {
        GameObject* root = ref.get();
        if (!root || root->mRetired) {
            // A root lying inside a tree retired earlier is freed along with that tree, so it is
            // taken out of the batch and not detached below.
            ref = nullptr;
            continue;
        }
        RetireTree(*root, freed);
    }
    // Systems hear of each object while the whole batch is still in memory.
    for (GameObject* o : freed) {
        for (auto& s : mSystems) s->ObjectFreed(*o);
    }
    // Must come before FreeObject, as it reads the retired components.
    CompactPhaseLists();
    for (Ref<GameObject>& ref : batch) {
        // Only the top of each tree is unlinked, so that a surviving parent keeps no pointer to
        // it; the links inside go with the tree.
        if (GameObject* root = ref.get()) root->mTransform.DetachFromParent();
    }
    auto retired = [](GameObject* o) { return o->mRetired; };
    std::erase_if(mRoots, retired);
    std::erase_if(mTemplates, retired);
    // Children before parents: a child's transform points at its parent's.
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) FreeObject(*it);
}

// Unlike Destroy, this runs the callbacks and frees the tree before returning, and it accepts
// templates.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    FreeTree(*object);
}

void World::ApplyDestruction() {
    // Callbacks may ask for more destruction, so this repeats until both queues stay empty.
    while (!mDestroyQueue.empty() || !mComponentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(mComponentDestroyQueue);
        for (Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            RetireComponent(*c);
            // The erase below frees the component, so it has to leave the phase lists first.
            CompactPhaseLists();
            auto& list = c->mGameObject->mComponents;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            HierarchyChanged();
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(mDestroyQueue);
        std::vector<GameObject*> trees;
        for (Ref<GameObject>& ref : objects) {
            if (GameObject* o = ref.get()) trees.push_back(o);
        }
        FreeTrees(trees);
    }
}

void World::UnloadSceneObjects(int keep) {
    // Collected first, because FreeTrees edits mRoots.
    std::vector<GameObject*> leaving;
    for (GameObject* root : mRoots) {
        if (root->mSceneHandle != kSurvivorScene && root->mSceneHandle != keep) leaving.push_back(root);
    }
    FreeTrees(leaving);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Marking the root is enough, since UnloadSceneObjects looks only at roots. The whole tree
    // therefore survives, not just the given object.
    GameObject& root = object->mTransform.root()->gameObject();
    root.mSceneHandle = kSurvivorScene;
}

GameObject* World::CopyTree(const GameObject& source, Transform* parent, bool held, RemapTable& table,
                            std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* copy = NewObject(source.mName, parent, false, held);
    copy->mTag = source.mTag;
    copy->mLayer = source.mLayer;
    copy->mActiveSelf = source.mActiveSelf;
    // Kept inactive so that no callback can run before the fields are filled in; ActivateLoaded
    // sets the real value.
    copy->mActiveInHierarchy = false;
    copy->mTransform.mLocalPosition = source.mTransform.mLocalPosition;
    copy->mTransform.mLocalRotation = source.mTransform.mLocalRotation;
    copy->mTransform.mLocalScale = source.mTransform.mLocalScale;
    // Records which copy stands for which original, for re-pointing references once the whole tree
    // exists.
    table.objects[&source] = copy;
    for (const auto& c : source.mComponents) {
        const TypeInfo* type = c->type();
        if (!type || !type->create) {
            LogError(fmt::format("\"{}\": an unregistered component cannot be copied", source.mName));
            continue;
        }
        std::unique_ptr<Component> made = type->create();
        Component* raw = made.get();
        raw->mEnabled = c->mEnabled;
        raw->mGameObject = copy;
        copy->mComponents.push_back(std::move(made));
        HierarchyChanged();
        table.components[c.get()] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (Transform* child : source.mTransform.children()) {
        CopyTree(child->gameObject(), &copy->mTransform, false, table, pairs);
    }
    return copy;
}

GameObject* World::InstantiateTree(const GameObject& original, Transform* parent,
                                   const Vector3* position, const Quaternion* rotation,
                                   bool wake) {
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* copy = CopyTree(original, parent, true, table, pairs);
    if (wake) copy->mName = original.mName + "(Clone)";
    // Position and rotation are in world space, even under a parent.
    if (position) copy->mTransform.SetPosition(*position);
    if (rotation) copy->mTransform.SetRotation(*rotation);
    // All fields first, then re-pointing: a reference may lead to any component of the copy.
    for (auto& [from, to] : pairs) {
        const TypeInfo* type = from->type();
        Component* src = const_cast<Component*>(from);
        for (const FieldInfo* f : type->AllFields()) f->copy(type->self(src), type->self(to));
    }
    for (auto& [from, to] : pairs) {
        const TypeInfo* type = from->type();
        for (const FieldInfo* f : type->AllFields()) f->remap(type->self(to), table);
    }
    // Awake comes last and sees the final pose, fields and references. Without wake, the copy
    // stays held until ActivateLoaded is called.
    if (wake) ActivateLoaded(*copy);
    return copy;
}

GameObject* World::CopyHeld(const GameObject& original, Transform* parent) {
    return InstantiateTree(original, parent, nullptr, nullptr, false);
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateTree(original, parent, nullptr, nullptr, true);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    return InstantiateTree(original, parent, &position, &rotation, true);
}

// For "@Enemy/Arm" the "@" selects the templates, "Enemy" is looked up among them and "Arm" is
// left to FindRelative.
GameObject* World::FindByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    bool isTemplate = path.front() == '@';
    if (isTemplate) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    GameObject* current = PickNamed(isTemplate ? mTemplates : mRoots, first,
                                    [](GameObject* o) -> GameObject& { return *o; });
    if (!current || slash == std::string_view::npos) return current;
    return FindRelative(*current, path.substr(slash + 1));
}

// Empty segments and "." are skipped, so "a//b" equals "a/b", and an empty path gives the starting
// object. Going up with ".." from a root gives null.
GameObject* World::FindRelative(const GameObject& from, std::string_view path) {
    const GameObject* current = &from;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            const Transform* parent = current->transform().parent();
            current = parent ? &parent->gameObject() : nullptr;
            continue;
        }
        current = PickNamed(current->transform().children(), segment,
                            [](Transform* t) -> GameObject& { return t->gameObject(); });
    }
    return const_cast<GameObject*>(current);
}

// Builds the path from the object up, in the form FindByPath reads. The index counts earlier
// siblings of the same name and is left out when 0: in Lamp, Door, Door the last is "Door[1]", and
// its child Knob is "Door[1]/Knob".
std::string World::PathOf(const GameObject& object) {
    std::string path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        int index = 0;
        if (const Transform* parent = t->parent()) {
            for (Transform* sibling : parent->children()) {
                if (sibling == t) break;
                if (sibling->gameObject().name() == o.name()) ++index;
            }
        } else {
            const auto& list = o.mIsTemplate ? o.mWorld->mTemplates : o.mWorld->mRoots;
            for (GameObject* sibling : list) {
                if (sibling == &o) break;
                if (sibling->name() == o.name()) ++index;
            }
        }
        std::string segment = index ? fmt::format("{}[{}]", o.name(), index) : o.name();
        if (!t->parent() && o.mIsTemplate) segment = "@" + segment;
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

std::string PathOfObject(const GameObject* object) { return object ? World::PathOf(*object) : ""; }
GameObject* OwnerOf(Component* component) { return component ? &component->gameObject() : nullptr; }
GameObject* OwnerOf(Transform* transform) { return transform ? &transform->gameObject() : nullptr; }
// Needs a non-null object, unlike the helpers above.
Transform& TransformOfObject(GameObject* object) { return object->transform(); }

// This and the functions below act on World::current(), which aborts when no world is running.
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return World::current().Instantiate(original, position, rotation, parent);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return World::current().Instantiate(original, parent);
}
void Destroy(GameObject* object, float delay) { World::current().Destroy(object, delay); }
void Destroy(Component* component, float delay) { World::current().Destroy(component, delay); }
void DontDestroyOnLoad(GameObject* object) { World::current().DontDestroyOnLoad(object); }

}  // namespace engine
