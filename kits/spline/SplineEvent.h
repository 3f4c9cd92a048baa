// A list of handlers of controller events (control point reached, end reached). A handler is
// a component's method or a free function; adding one that is already there does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodKey.h"
#include "engine/core/Ref.h"
#include "kits/spline/SplineMoveEvent.h"

namespace spline {

class SplineEvent {
public:
    using Function = void (*)(SplineMoveEvent&);

    SplineEvent() : mVersion(NextVersion()) {}
    SplineEvent(const SplineEvent& other) : mListeners(other.mListeners), mVersion(NextVersion()) {}
    SplineEvent& operator=(const SplineEvent& other) {
        mListeners = other.mListeners;
        mVersion = NextVersion();
        return *this;
    }

    // A component's handler runs only while the component lives.
    template <class T>
    void AddListener(T* owner, void (T::*method)(SplineMoveEvent&)) {
        if (HasListener(owner, method)) return;
        mVersion = NextVersion();
        mListeners.push_back({engine::Ref<engine::Component>(owner), owner, Key::Of(method),
                              [owner, method](SplineMoveEvent& e) { (owner->*method)(e); }});
    }
    void AddListener(Function function) {
        if (HasListener(function)) return;
        mVersion = NextVersion();
        mListeners.push_back(
            {nullptr, nullptr, Key::Of(function), [function](SplineMoveEvent& e) { function(e); }});
    }
    template <class T>
    bool HasListener(const T* owner, void (T::*method)(SplineMoveEvent&)) const {
        return Find(owner, Key::Of(method)) >= 0;
    }
    bool HasListener(Function function) const { return Find(nullptr, Key::Of(function)) >= 0; }
    template <class T>
    void RemoveListener(const T* owner, void (T::*method)(SplineMoveEvent&)) {
        Remove(owner, Key::Of(method));
    }
    void RemoveListener(Function function) { Remove(nullptr, Key::Of(function)); }
    void RemoveAllListeners() {
        mListeners.clear();
        mVersion = NextVersion();
    }

    // Handlers run in the order they were added; handlers of destroyed components are skipped.
    void Invoke(SplineMoveEvent& event);
    int listenerCount() const { return static_cast<int>(mListeners.size()); }
    // Changes whenever a handler is added or removed, and differs between any two lists: a
    // caller that added its handler can tell it is still there without looking.
    uint64_t version() const { return mVersion; }

private:
    using Key = engine::MethodKey;
    struct Listener {
        engine::Ref<engine::Component> owner;
        const void* ownerAddress;
        Key key;
        std::function<void(SplineMoveEvent&)> call;
    };

    int Find(const void* owner, const Key& key) const;
    void Remove(const void* owner, const Key& key);

    static uint64_t NextVersion();

    std::vector<Listener> mListeners;
    uint64_t mVersion;
};

}  // namespace spline
