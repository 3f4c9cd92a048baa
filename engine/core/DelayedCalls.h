// Delayed calls of registered methods by name ("Invoke"), due in scaled game time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
struct MethodInfo;
struct LifeToken;

class DelayedCalls {
public:
    DelayedCalls() = default;
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void Schedule(Component& target, const MethodInfo& method, double due, float repeatRate);
    // Runs every call due at or before `now`, in due order (ties in scheduling order).
    void RunDue(double now);
    size_t pendingCount() const { return mHeap.size(); }

private:
    struct Entry {
        double due;
        uint64_t sequence;
        Component* target;
        void* self;  // the target as its registered type sees it
        LifeToken* token;
        const MethodInfo* method;
        uint32_t slot;
        uint32_t epoch;
        float repeatRate;
    };
    // A function object rather than a function, so the heap algorithms inline it.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
        }
    };
    void Push(Entry entry);
    static void ReleaseToken(LifeToken* token);

    std::vector<Entry> mHeap;
    std::vector<Entry> mLater;  // reused by RunDue
    uint64_t mSequence = 0;
};

}  // namespace engine
