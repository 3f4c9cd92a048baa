// Keeps parked routines and resumes them at their moment of the frame. A parked routine sits
// in exactly one list; a stopped one is freed when its list next reaches it, so no list ever
// holds a freed frame.
#pragma once

#include <cstddef>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine, runs it to its first wait, and returns its id.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    bool IsLive(RoutineId id) const;
    // At the start of a frame: the routines waiting for a frame become due in this one;
    // whatever parks from now on waits for the next.
    void BeginFrame();
    // After Update: next-frame waits, timed waits that are due, conditions that hold.
    void ResumeAfterUpdate(long frame);
    void ResumeEndOfFrame();
    size_t runningCount() const { return mLive; }

    void ParkFrame(Routine::Handle h);
    void ParkSeconds(Routine::Handle h, double seconds, bool realtime);
    void ParkEndOfFrame(Routine::Handle h);
    void ParkUntil(Routine::Handle h, std::function<bool()> condition);

    // Clocks that timed waits are measured against; the world sets them each frame.
    double time = 0.0;
    double unscaledTime = 0.0;
    long frame = 0;

private:
    struct Slot {
        Routine::Handle handle;
        uint32_t generation = 1;
        bool live = false;
    };
    struct Timed {
        double due;
        uint64_t sequence;
        Routine::Handle handle;
        long frame;
        bool operator>(const Timed& o) const {
            return due > o.due || (due == o.due && sequence > o.sequence);
        }
    };
    struct Condition {
        Routine::Handle handle;
        long frame;
        std::function<bool()> holds;
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    // Resumes a parked routine, or frees it if it was stopped meanwhile. A routine that
    // finished is in no list; one stopped while running parked itself and is freed when that
    // list reaches it.
    void Resume(Routine::Handle h) {
        if (!h.promise().stopped) {
            h.resume();
            if (!h.done()) return;
        }
        Free(h);
    }
    static Routine::Handle Typed(std::coroutine_handle<> h) {
        return Routine::Handle::from_address(h.address());
    }
    void Free(Routine::Handle h);
    void ResumeFrameList();
    void ResumeTimed(TimedQueue& queue, double now, long frame);

    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFree;
    std::vector<std::coroutine_handle<>> mFrameList;   // due at this frame's resume pass
    std::vector<std::coroutine_handle<>> mFreshFrame;  // joined this frame: due from the next
    std::vector<Condition> mConditions, mConditionsSpare;
    std::vector<Routine::Handle> mEndOfFrame, mEndOfFrameSpare;
    std::vector<Timed> mTimedSpare;
    TimedQueue mTimed, mRealtime;
    uint64_t mSequence = 0;
    size_t mLive = 0;
};

}  // namespace engine
