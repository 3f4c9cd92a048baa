#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void ParkRoutine(RoutineId id, WaitKind kind, double seconds, std::function<bool()> condition) {
    World::current().routines().Park(id, kind, seconds, std::move(condition));
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : mSlots) {
        if (slot.live && slot.handle) slot.handle.destroy();
    }
}

RoutineScheduler::Slot* RoutineScheduler::Lookup(RoutineId id) {
    uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
    uint32_t generation = static_cast<uint32_t>(id >> 32);
    if (index >= mSlots.size()) return nullptr;
    Slot& slot = mSlots[index];
    return slot.live && slot.generation == generation ? &slot : nullptr;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    uint32_t index;
    if (!mFree.empty()) {
        index = mFree.back();
        mFree.pop_back();
    } else {
        index = static_cast<uint32_t>(mSlots.size());
        mSlots.emplace_back();
    }
    Slot& slot = mSlots[index];
    slot.handle = handle;
    slot.owner = &owner;
    slot.live = true;
    RoutineId id = (static_cast<RoutineId>(slot.generation) << 32) | index;
    handle.promise().id = id;
    ++mLive;
    Resume(id);
    return id;
}

void RoutineScheduler::Destroy(Slot& slot, uint32_t index) {
    slot.handle.destroy();
    slot.handle = {};
    slot.live = false;
    slot.stopped = false;
    slot.owner = nullptr;
    slot.condition = nullptr;
    ++slot.generation;
    mFree.push_back(index);
    --mLive;
}

void RoutineScheduler::Resume(RoutineId id) {
    Slot* slot = Lookup(id);
    if (!slot) return;
    mRunning.push_back(id);
    Routine::Handle handle = slot->handle;
    handle.resume();
    mRunning.pop_back();
    // The slot vector may have grown while the routine ran.
    uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
    Slot& after = mSlots[index];
    if (after.live && (after.stopped || after.handle.done())) Destroy(after, index);
}

void RoutineScheduler::Stop(RoutineId id) {
    Slot* slot = Lookup(id);
    if (!slot) return;
    uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
    if (std::find(mRunning.begin(), mRunning.end(), id) != mRunning.end()) {
        // Running right now: destroyed as soon as it suspends.
        slot->stopped = true;
        return;
    }
    Destroy(*slot, index);
}

void RoutineScheduler::Park(RoutineId id, WaitKind kind, double seconds,
                            std::function<bool()> condition) {
    Slot* slot = Lookup(id);
    if (!slot || slot->stopped) return;
    switch (kind) {
        case WaitKind::NextFrame: mNextFrame.push_back({id, frame}); break;
        case WaitKind::Seconds: mTimed.push({time + seconds, mSequence++, id, frame}); break;
        case WaitKind::SecondsRealtime:
            mRealtime.push({unscaledTime + seconds, mSequence++, id, frame});
            break;
        case WaitKind::EndOfFrame: mEndOfFrame.push_back(id); break;
        case WaitKind::Until:
            slot->condition = std::move(condition);
            mConditions.push_back({id, frame});
            break;
        case WaitKind::None: break;
    }
}

void RoutineScheduler::ResumeTimed(TimedQueue& queue, double now, long currentFrame) {
    std::vector<Timed> parkedThisFrame;
    while (!queue.empty() && queue.top().due <= now) {
        Timed t = queue.top();
        queue.pop();
        if (t.frame >= currentFrame) {
            parkedThisFrame.push_back(t);
            continue;
        }
        Resume(t.id);
    }
    for (const Timed& t : parkedThisFrame) queue.push(t);
}

void RoutineScheduler::ResumeAfterUpdate(long currentFrame) {
    frame = currentFrame;
    std::vector<Parked> waiting;
    waiting.swap(mNextFrame);
    for (const Parked& p : waiting) {
        if (p.frame >= currentFrame) mNextFrame.push_back(p);
        else Resume(p.id);
    }
    ResumeTimed(mTimed, time, currentFrame);
    ResumeTimed(mRealtime, unscaledTime, currentFrame);
    std::vector<Parked> conditions;
    conditions.swap(mConditions);
    for (const Parked& p : conditions) {
        Slot* slot = Lookup(p.id);
        if (!slot) continue;
        if (p.frame >= currentFrame || !slot->condition || !slot->condition()) {
            mConditions.push_back(p);
            continue;
        }
        slot->condition = nullptr;
        Resume(p.id);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<RoutineId> waiting;
    waiting.swap(mEndOfFrame);
    for (RoutineId id : waiting) Resume(id);
}

}  // namespace engine
