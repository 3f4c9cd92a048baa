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
    std::push_heap(mHeap.begin(), mHeap.end(), Later);
}

void DelayedCalls::Schedule(Component& target, const MethodInfo& method, double due,
                            float repeatRate) {
    Component::PendingInvoke& slot = target.InvokeSlot(&method);
    ++slot.pending;
    LifeToken* token = target.lifeToken();
    ++token->handles;
    Push({due, mSequence++, &target, token, &method, slot.epoch, repeatRate});
}

void DelayedCalls::RunDue(double now) {
    // Calls scheduled while this pass runs wait for the next one, even when already due.
    const uint64_t lastSequence = mSequence;
    std::vector<Entry> later;
    while (!mHeap.empty() && mHeap.front().due <= now) {
        std::pop_heap(mHeap.begin(), mHeap.end(), Later);
        Entry e = mHeap.back();
        mHeap.pop_back();
        if (e.sequence >= lastSequence) {
            later.push_back(e);
            continue;
        }
        if (!e.token->alive) {
            ReleaseToken(e.token);
            continue;
        }
        Component::PendingInvoke& slot = e.target->InvokeSlot(e.method);
        if (slot.epoch != e.epoch) {  // cancelled
            ReleaseToken(e.token);
            continue;
        }
        if (e.repeatRate > 0.0f) {
            Entry again = e;
            again.due = e.due + e.repeatRate;
            again.sequence = mSequence++;
            later.push_back(again);
        } else {
            --slot.pending;
        }
        Component* target = e.target;
        const MethodInfo* method = e.method;
        if (e.repeatRate <= 0.0f) ReleaseToken(e.token);
        NoPaths ctx;
        method->call(target->type()->self(target), {}, ctx);
    }
    for (Entry& e : later) Push(e);
}

}  // namespace engine
