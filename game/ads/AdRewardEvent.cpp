/*
 * Keeps and fires the listeners of an event without arguments. The weak owner reference decides
 * whether a listener may run; the plain address and the method key identify it for removal.
 * Entries of dead owners are skipped during a call and swept out after it.
 */
#include "game/ads/AdRewardEvent.h"

#include <algorithm>

namespace game {

void AdRewardEvent::Add(engine::Component* owner, MethodKey key, std::function<void()> call) {
    mListeners.push_back({owner, owner, key, std::move(call)});
}

void AdRewardEvent::Remove(const engine::Component* owner, const MethodKey& key) {
    // Removes one registration, the most recent, as events do.
    for (auto it = mListeners.rbegin(); it != mListeners.rend(); ++it) {
        if (it->ownerAddress == owner && it->key == key) {
            // base() points one element past the reverse iterator's own, hence the step with next
            // first.
            mListeners.erase(std::next(it).base());
            return;
        }
    }
}

size_t AdRewardEvent::listenerCount() const {
    return static_cast<size_t>(std::count_if(mListeners.begin(), mListeners.end(),
                                             [](const Listener& l) { return bool(l.owner); }));
}

void AdRewardEvent::Invoke() {
    // Copies, because a call may add or remove listeners and so reallocate the vector being
    // walked.
    const std::vector<engine::PersistentCall> calls = mCalls;
    const std::vector<Listener> listeners = mListeners;
    engine::InvokePersistentCalls(calls, engine::json());
    for (const Listener& listener : listeners) {
        if (listener.owner) listener.call();
    }
    std::erase_if(mListeners, [](const Listener& l) { return !l.owner; });
}

}  // namespace game
