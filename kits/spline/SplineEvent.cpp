#include "kits/spline/SplineEvent.h"

namespace spline {

int SplineEvent::Find(const void* owner, const Key& key) const {
    for (size_t i = 0; i < mListeners.size(); ++i) {
        const Listener& l = mListeners[i];
        // The owner's address first: it is the cheap test and rules most handlers out.
        if (l.ownerAddress != owner) continue;
        if (l.ownerAddress && !l.owner) continue;  // its component is gone
        if (l.key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SplineEvent::Remove(const void* owner, const Key& key) {
    int index = Find(owner, key);
    if (index < 0) return;
    mListeners.erase(mListeners.begin() + index);
    mVersion = NextVersion();
}

uint64_t SplineEvent::NextVersion() {
    static uint64_t last = 0;
    return ++last;
}

void SplineEvent::Invoke(SplineMoveEvent& event) {
    // Handlers may add or remove handlers: run over a copy taken now.
    std::vector<Listener> listeners = mListeners;
    for (Listener& l : listeners) {
        if (l.ownerAddress && !l.owner) continue;
        l.call(event);
    }
}

}  // namespace spline
