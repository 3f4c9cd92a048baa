/*
 * Covers enabling, delayed calls by method name, and coroutines for a component. The timing
 * belongs to the world: Invoke looks the method up in the component's type and hands it to the
 * world's delayed calls, and StartCoroutine hands the routine to the world's scheduler. The
 * component keeps only the counters and ids needed to query and cancel them, allocated on first
 * use, so a null mScheduled means nothing to cancel.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// This and world() dereference the object unchecked, so they may be called only once the component
// is attached to one.
Transform& Component::transform() const { return mGameObject->transform(); }
World& Component::world() const { return mGameObject->world(); }
const TypeInfo* Component::type() const {
    // Only a found type is remembered; an unregistered component is looked up again on each call.
    if (!mType) mType = Registry::Get().Find(*this);
    return mType;
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Before the component is attached there is no world to tell, so only the flag changes.
    if (mGameObject) world().UpdateActiveAndEnabled(*this);
}

// The base hooks mark themselves missing so the dispatcher drops the component from the phase.
void Component::Update() {
    // An override that calls this base version sets the bit too, and so marks its own hook as
    // missing.
    mMissingHooks |= kNoUpdate;
    world().MarkPhasesDirty();
}
void Component::FixedUpdate() {
    mMissingHooks |= kNoFixedUpdate;
    world().MarkPhasesDirty();
}
void Component::LateUpdate() {
    mMissingHooks |= kNoLateUpdate;
    world().MarkPhasesDirty();
}

Component::Scheduled& Component::scheduled() {
    if (!mScheduled) mScheduled = std::make_unique<Scheduled>();
    return *mScheduled;
}

// Finds or adds the one slot for this method, so repeated calls of the same method share a counter
// and an epoch.
uint32_t Component::InvokeSlot(const MethodInfo* method) {
    std::vector<PendingInvoke>& invokes = scheduled().invokes;
    for (uint32_t i = 0; i < invokes.size(); ++i) {
        if (invokes[i].method == method) return i;
    }
    invokes.push_back({method, 0, 0});
    return static_cast<uint32_t>(invokes.size() - 1);
}

namespace {
const MethodInfo* InvokableMethod(const Component& c, std::string_view method) {
    const TypeInfo* type = c.type();
    const MethodInfo* info = type ? type->FindMethod(method, 0) : nullptr;
    return info;
}
}  // namespace

void Component::Invoke(std::string_view method, float seconds) {
    // A single call is a repeating one with a rate of 0.
    InvokeRepeating(method, seconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
    const MethodInfo* info = InvokableMethod(*this, method);
    if (!info) {
        const TypeInfo* type = this->type();
        LogError(fmt::format("Trying to Invoke method: {}.{} couldn't be called.",
                             type ? type->name : "Component", method));
        return;
    }
    // The due time is absolute, and a negative delay counts as none: -3 s asked for at time 12 is
    // due at 12.
    double due = world().time().time + std::max(0.0f, seconds);
    world().delayedCalls().Schedule(*this, *info, due, repeatRate);
}

void Component::CancelInvoke() {
    if (!mScheduled) return;
    for (auto& slot : mScheduled->invokes) {
        // The slot stays, with a new epoch and nothing pending, because removing it would shift
        // the indices InvokeSlot has given out.
        ++slot.epoch;
        slot.pending = 0;
    }
}

void Component::CancelInvoke(std::string_view method) {
    if (!mScheduled) return;
    for (auto& slot : mScheduled->invokes) {
        if (slot.method->name == method) {
            ++slot.epoch;
            slot.pending = 0;
        }
    }
}

bool Component::IsInvoking() const {
    if (!mScheduled) return false;
    for (const auto& slot : mScheduled->invokes) {
        // Slots outlive their calls, so the count decides and not the slot's presence.
        if (slot.pending > 0) return true;
    }
    return false;
}

bool Component::IsInvoking(std::string_view method) const {
    if (!mScheduled) return false;
    for (const auto& slot : mScheduled->invokes) {
        if (slot.pending > 0 && slot.method->name == method) return true;
    }
    return false;
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Only the object has to be active; a disabled component on an active object can still start
    // routines. A refusal returns 0.
    if (!mGameObject || !mGameObject->activeInHierarchy()) {
        LogError(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                             mGameObject ? mGameObject->name() : ""));
        return 0;
    }
    // Forget ids of routines that have ended, so the list stays short.
    RoutineScheduler& scheduler = world().routines();
    std::vector<RoutineId>& routines = scheduled().routines;
    std::erase_if(routines, [&](RoutineId id) { return !scheduler.IsLive(id); });
    RoutineId id = scheduler.Start(*this, std::move(routine));
    // The routine may be over by the time Start returns, and then its id is not worth keeping.
    if (id && scheduler.IsLive(id)) scheduled().routines.push_back(id);
    return id;
}

// The id stays in the component's list until the next StartCoroutine prunes it or
// StopAllCoroutines empties the list.
void Component::StopCoroutine(RoutineId id) { world().routines().Stop(id); }

void Component::StopAllCoroutines() {
    if (!mScheduled || mScheduled->routines.empty()) return;
    // The ids move to a local first, so a change to the member list while routines are being
    // stopped cannot upset the loop.
    auto ids = std::move(mScheduled->routines);
    mScheduled->routines.clear();
    for (RoutineId id : ids) world().routines().Stop(id);
}

}  // namespace engine
