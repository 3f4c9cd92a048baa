/*
 * Keeps scheduled calls in a heap with the earliest at the front. RunDue pops the due ones, drops
 * those whose target has died or whose slot epoch has moved on, and runs the rest. Each entry
 * holds one handle on its target's life token, so the token can still be read after the target is
 * gone.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
class NoPaths final : public FieldContext {
public:
    void ResolveObject(const std::string&, std::function<void(GameObject*)> assign) override {
        assign(nullptr);
    }
    GameObject* FindNow(const std::string&) override { return nullptr; }
};
}  // namespace

DelayedCalls::~DelayedCalls() {
    for (Entry& e : mHeap) ReleaseToken(e.token);
}

void DelayedCalls::ReleaseToken(LifeToken* token) {
    if (token && --token->handles == 0) delete token;
}

void DelayedCalls::Push(Entry entry) {
    mHeap.push_back(entry);
    // The standard heap keeps its largest element in front; ordering by "later" turns that into
    // the earliest.
    std::push_heap(mHeap.begin(), mHeap.end(), Later{});
}

void DelayedCalls::Schedule(Component& target, const MethodInfo& method, double due,
                            float repeatRate) {
    uint32_t index = target.InvokeSlot(&method);
    Component::PendingInvoke& slot = target.mScheduled->invokes[index];
    ++slot.pending;
    LifeToken* token = target.lifeToken();
    ++token->handles;
    void* self = target.type()->self(&target);
    Push({due, mSequence++, &target, self, token, &method, index, slot.epoch, repeatRate});
}

void DelayedCalls::RunDue(double now) {
    // Calls scheduled while this pass runs wait for the next one, even when already due.
    const uint64_t lastSequence = mSequence;
    std::vector<Entry>& later = mLater;
    later.clear();
    while (!mHeap.empty() && mHeap.front().due <= now) {
        std::pop_heap(mHeap.begin(), mHeap.end(), Later{});
        Entry e = mHeap.back();
        mHeap.pop_back();
        if (e.sequence >= lastSequence) {
            later.push_back(e);
            continue;
        }
        // Tested before e.target is used, because a dead target's pointer must not be followed.
        if (!e.token->alive) {
            ReleaseToken(e.token);
            continue;
        }
        Component::PendingInvoke& slot = e.target->mScheduled->invokes[e.slot];
        if (slot.epoch != e.epoch) {  // cancelled
            ReleaseToken(e.token);
            continue;
        }
        if (e.repeatRate > 0.0f) {
            Entry again = e;
            // Counted from the due time, not from now: due 1.0, rate 0.5, now 2.2 runs once here
            // and is due again at 1.5.
            again.due = e.due + e.repeatRate;
            again.sequence = mSequence++;
            later.push_back(again);
        } else {
            --slot.pending;
        }
        // A repeating call keeps its handle, which passes to the copy in later.
        if (e.repeatRate <= 0.0f) ReleaseToken(e.token);
        NoPaths ctx;
        static const std::vector<json> kNoArguments;
        e.method->call(e.self, kNoArguments, ctx);
    }
    for (Entry& e : later) Push(e);
    later.clear();
}

}  // namespace engine
