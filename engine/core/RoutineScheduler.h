// Keeps parked routines and resumes them at their moment of the frame.
#pragma once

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
    bool IsLive(RoutineId id) { return Lookup(id) != nullptr; }
    void Park(RoutineId id, WaitKind kind, double seconds, std::function<bool()> condition);
    // After Update: next-frame waits, timed waits that are due, conditions that hold.
    void ResumeAfterUpdate(long frame);
    void ResumeEndOfFrame();
    size_t runningCount() const { return mLive; }

    // Clocks that timed waits are measured against; the world sets them each frame.
    double time = 0.0;
    double unscaledTime = 0.0;
    long frame = 0;

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        bool live = false;
        bool stopped = false;
        std::function<bool()> condition;
    };
    struct Parked {
        RoutineId id;
        long frame;
    };
    struct Timed {
        double due;
        uint64_t sequence;
        RoutineId id;
        long frame;
        bool operator>(const Timed& o) const {
            return due > o.due || (due == o.due && sequence > o.sequence);
        }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    Slot* Lookup(RoutineId id);
    void Resume(RoutineId id);
    void Destroy(Slot& slot, uint32_t index);
    void ResumeTimed(TimedQueue& queue, double now, long frame);

    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFree;
    std::vector<Parked> mNextFrame, mConditions;
    std::vector<RoutineId> mEndOfFrame;
    TimedQueue mTimed, mRealtime;
    uint64_t mSequence = 0;
    std::vector<RoutineId> mRunning;
    size_t mLive = 0;
};

}  // namespace engine
