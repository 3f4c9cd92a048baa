/*
 * Runs coroutines on the thread that calls it and holds them between waits. Start gives a routine
 * a slot and runs it to its first wait; the awaitable then calls a free Park function, which
 * reaches the scheduler through tRunning and files the handle in a list or queue. The two resume
 * passes take handles out again once a frame. Slots own the frames, while lists hold plain
 * handles, so stopping only sets a flag and the pass that meets the handle frees it.
 */
#include "engine/core/RoutineScheduler.h"

#include <utility>

namespace engine {
namespace {
// The scheduler running a routine on this thread right now. A routine only runs inside its
// scheduler (started, or resumed by one of its passes), so its waits find the scheduler here
// and its frame needs no pointer back.
thread_local RoutineScheduler* tRunning = nullptr;

// Marks a scheduler as the one running routines for as long as it is in scope.
class Running {
public:
    // The previous scheduler is kept because a running routine may start another: when the inner
    // Start returns, the outer routine must still find its scheduler for its next wait.
    explicit Running(RoutineScheduler& scheduler)
        : mPrevious(std::exchange(tRunning, &scheduler)) {}
    ~Running() { tRunning = mPrevious; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    RoutineScheduler* mPrevious;
};
}  // namespace

void ParkFrame(Routine::Handle h) { tRunning->ParkFrame(h); }
void ParkSeconds(Routine::Handle h, double seconds, bool realtime) {
    tRunning->ParkSeconds(h, seconds, realtime);
}
void ParkEndOfFrame(Routine::Handle h) { tRunning->ParkEndOfFrame(h); }
void ParkUntil(Routine::Handle h, std::function<bool()> condition) {
    tRunning->ParkUntil(h, std::move(condition));
}

RoutineScheduler::~RoutineScheduler() {
    // Goes through the slots because each live frame has exactly one, whichever list its handle
    // waits in.
    for (Slot& slot : mSlots) {
        if (slot.live && slot.handle) slot.handle.destroy();
    }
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
    slot.live = true;
    // Generation in the high half, index in the low: generation 1 at index 3 gives 0x100000003.
    // Generations start at 1, which keeps these ids apart from the 0 returned for an empty
    // routine.
    RoutineId id = (static_cast<RoutineId>(slot.generation) << 32) | index;
    handle.promise().slot = index;
    ++mLive;
    Running running(*this);
    // Don't use slot after this: the routine may start others, and a growing mSlots would leave
    // the reference dangling. If it finishes without waiting, the returned id is already dead.
    handle.resume();
    if (handle.done()) Free(handle);
    return id;
}

void RoutineScheduler::Free(Routine::Handle h) {
    // Read before destroy, because the promise is part of the frame.
    uint32_t index = h.promise().slot;
    h.destroy();
    Slot& slot = mSlots[index];
    slot.handle = {};
    slot.live = false;
    // Makes old ids for this slot fail in IsLive once the index is reused.
    ++slot.generation;
    mFree.push_back(index);
    --mLive;
}

bool RoutineScheduler::IsLive(RoutineId id) const {
    uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
    if (index >= mSlots.size()) return false;
    const Slot& slot = mSlots[index];
    return slot.live && slot.generation == static_cast<uint32_t>(id >> 32) &&
           !slot.handle.promise().stopped;
}

void RoutineScheduler::Stop(RoutineId id) {
    // Only marks the routine: it may be the one running now, and destroying a parked one would
    // leave its handle dangling in a list. Until a pass frees it, it still counts in mLive.
    if (IsLive(id)) mSlots[static_cast<uint32_t>(id & 0xffffffffu)].handle.promise().stopped = true;
}

void RoutineScheduler::ParkFrame(Routine::Handle h) {
    h.promise().inFrameList = true;
    // Goes to the fresh list because ResumeFrameList may be walking mFrameList, and a push there
    // could invalidate its iterators.
    mFreshFrame.push_back(h);
}

void RoutineScheduler::ParkEndOfFrame(Routine::Handle h) {
    h.promise().inFrameList = false;
    mEndOfFrame.push_back(h);
}

void RoutineScheduler::ParkSeconds(Routine::Handle h, double seconds, bool realtime) {
    h.promise().inFrameList = false;
    // The sequence number breaks ties, so waits due at the same time resume in the order they were
    // parked.
    if (realtime) mRealtime.push({unscaledTime + seconds, mSequence++, h, frame});
    else mTimed.push({time + seconds, mSequence++, h, frame});
}

void RoutineScheduler::ParkUntil(Routine::Handle h, std::function<bool()> condition) {
    h.promise().inFrameList = false;
    mConditions.push_back({h, frame, std::move(condition)});
}

void RoutineScheduler::ResumeTimed(TimedQueue& queue, double now, long currentFrame) {
    mTimedSpare.clear();
    while (!queue.empty() && queue.top().due <= now) {
        Timed t = queue.top();
        queue.pop();
        if (t.frame >= currentFrame && !t.handle.promise().stopped) {
            // Set aside until the loop ends: a zero-second wait is due at once, and pushing it
            // straight back would let this loop pop it forever. Stopped routines skip this and are
            // freed by Resume.
            mTimedSpare.push_back(t);  // parked this very frame: waits at least one frame
            continue;
        }
        Resume(t.handle);
    }
    for (const Timed& t : mTimedSpare) queue.push(t);
}

void RoutineScheduler::BeginFrame() {
    mFrameList.insert(mFrameList.end(), mFreshFrame.begin(), mFreshFrame.end());
    mFreshFrame.clear();
}

// A routine that waits for a frame again keeps its place, so the common loop costs no push.
void RoutineScheduler::ResumeFrameList() {
    // Compacts in place: if B of A, B, C finishes, C moves to index 1 and the list shrinks to two.
    // The write index can't pass the read position, so no unread handle is overwritten.
    size_t kept = 0;
    for (std::coroutine_handle<> handle : mFrameList) {
        Routine::Handle h = Typed(handle);
        if (h.promise().stopped) {
            Free(h);
            continue;
        }
        h.resume();
        if (h.done()) {
            // The flag is still set only if the routine waited for a frame again. Any other wait
            // cleared it and filed the handle elsewhere, so keeping it here would resume it twice.
            Free(h);
        } else if (h.promise().inFrameList) {
            mFrameList[kept++] = handle;
        }
    }
    mFrameList.resize(kept);
}

void RoutineScheduler::ResumeAfterUpdate(long currentFrame) {
    Running running(*this);
    // Set before anything resumes, so that waits parked during this pass carry the current frame
    // number and are held over to a later one.
    frame = currentFrame;
    ResumeFrameList();
    ResumeTimed(mTimed, time, currentFrame);
    ResumeTimed(mRealtime, unscaledTime, currentFrame);
    if (mConditions.empty()) return;
    mConditionsSpare.clear();
    // Swapped out so that conditions parked by resumed routines go into mConditions without
    // disturbing this loop.
    mConditionsSpare.swap(mConditions);
    for (Condition& c : mConditionsSpare) {
        if (c.handle.promise().stopped) {
            Free(c.handle);
        } else if (c.frame >= currentFrame || !c.holds()) {
            mConditions.push_back(std::move(c));
        } else {
            Resume(c.handle);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    Running running(*this);
    mEndOfFrameSpare.clear();
    // A routine that waits for the end of frame again lands in the emptied list, and so runs at
    // the next call, not in this loop.
    mEndOfFrameSpare.swap(mEndOfFrame);
    for (Routine::Handle h : mEndOfFrameSpare) Resume(h);
}

}  // namespace engine
