// An SDK event: handlers subscribed with the component that owns them. A handler whose owner
// has been destroyed is skipped, never called.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace adsdk {

using SubscriptionId = uint64_t;

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    // `owner` may be null for a handler that lives as long as the SDK.
    SubscriptionId Subscribe(engine::Component* owner, Handler handler) {
        mHandlers.push_back({++mLastId, owner, owner != nullptr, std::move(handler)});
        return mLastId;
    }
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(mHandlers, [id](const Entry& e) { return e.id == id; });
    }
    // Handlers subscribed during a raise hear the next one, not this one.
    void Raise(const Args&... args) {
        std::vector<Entry> snapshot = mHandlers;
        for (const Entry& e : snapshot) {
            if (!Subscribed(e.id)) continue;
            if (e.owned && !e.owner) continue;
            e.handler(args...);
        }
        std::erase_if(mHandlers, [](const Entry& e) { return e.owned && !e.owner; });
    }
    size_t handlerCount() const { return mHandlers.size(); }

private:
    struct Entry {
        SubscriptionId id;
        engine::Ref<engine::Component> owner;
        bool owned;
        Handler handler;
    };
    bool Subscribed(SubscriptionId id) const {
        for (const Entry& e : mHandlers) {
            if (e.id == id) return true;
        }
        return false;
    }

    std::vector<Entry> mHandlers;
    SubscriptionId mLastId = 0;
};

}  // namespace adsdk
