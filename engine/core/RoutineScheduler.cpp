#include "engine/core/RoutineScheduler.h"

namespace engine {

void ParkSeconds(Routine::Handle h, double seconds, bool realtime) {
    h.promise().scheduler->ParkSeconds(h, seconds, realtime);
}
void ParkEndOfFrame(Routine::Handle h) { h.promise().scheduler->ParkEndOfFrame(h); }
void ParkUntil(Routine::Handle h, std::function<bool()> condition) {
    h.promise().scheduler->ParkUntil(h, std::move(condition));
}

RoutineScheduler::~RoutineScheduler() {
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
    RoutineId id = (static_cast<RoutineId>(slot.generation) << 32) | index;
    handle.promise().scheduler = this;
    handle.promise().nextFrame = &mNextFrame;
    handle.promise().frame = &frame;
    handle.promise().id = id;
    ++mLive;
    handle.resume();
    if (handle.done()) Free(handle);
    return id;
}

void RoutineScheduler::Free(Routine::Handle h) {
    uint32_t index = static_cast<uint32_t>(h.promise().id & 0xffffffffu);
    h.destroy();
    Slot& slot = mSlots[index];
    slot.handle = {};
    slot.live = false;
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
    if (IsLive(id)) mSlots[static_cast<uint32_t>(id & 0xffffffffu)].handle.promise().stopped = true;
}

void RoutineScheduler::ParkSeconds(Routine::Handle h, double seconds, bool realtime) {
    if (realtime) mRealtime.push({unscaledTime + seconds, mSequence++, h, frame});
    else mTimed.push({time + seconds, mSequence++, h, frame});
}

void RoutineScheduler::ParkUntil(Routine::Handle h, std::function<bool()> condition) {
    mConditions.push_back({h, frame, std::move(condition)});
}

void RoutineScheduler::ResumeTimed(TimedQueue& queue, double now, long currentFrame) {
    mTimedSpare.clear();
    while (!queue.empty() && queue.top().due <= now) {
        Timed t = queue.top();
        queue.pop();
        if (t.frame >= currentFrame && !t.handle.promise().stopped) {
            mTimedSpare.push_back(t);  // parked this very frame: waits at least one frame
            continue;
        }
        Resume(t.handle);
    }
    for (const Timed& t : mTimedSpare) queue.push(t);
}

void RoutineScheduler::ResumeAfterUpdate(long currentFrame) {
    frame = currentFrame;
    mNextFrameSpare.clear();
    mNextFrameSpare.swap(mNextFrame);
    for (const Parked& p : mNextFrameSpare) {
        Routine::Handle h = Typed(p.handle);
        if (p.frame >= currentFrame && !h.promise().stopped) mNextFrame.push_back(p);
        else Resume(h);
    }
    ResumeTimed(mTimed, time, currentFrame);
    ResumeTimed(mRealtime, unscaledTime, currentFrame);
    if (mConditions.empty()) return;
    mConditionsSpare.clear();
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
    mEndOfFrameSpare.clear();
    mEndOfFrameSpare.swap(mEndOfFrame);
    for (Routine::Handle h : mEndOfFrameSpare) Resume(h);
}

}  // namespace engine
