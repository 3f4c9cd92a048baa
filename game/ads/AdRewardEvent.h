// An event without arguments that screens listen to while they exist (the ad reward).
// Scene files bind calls to it like to a button's click; code adds (component, method)
// listeners, held weakly.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodKey.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace game {

class AdRewardEvent {
public:
    AdRewardEvent() = default;
    // Copies keep the bound calls only: code listeners belong to the code that added them.
    AdRewardEvent(const AdRewardEvent& other) : mCalls(other.mCalls) {}
    AdRewardEvent& operator=(const AdRewardEvent& other) {
        mCalls = other.mCalls;
        return *this;
    }

    // The listener runs only while `owner` lives: a screen destroyed without removing itself
    // is skipped, never called.
    template <class T>
    void AddListener(T* owner, void (T::*method)()) {
        Add(owner, MethodKey::Of(method), [owner, method] { (owner->*method)(); });
    }
    template <class T>
    void RemoveListener(T* owner, void (T::*method)()) {
        Remove(owner, MethodKey::Of(method));
    }
    // Bound calls first, then the listeners, each in the order they were added. Changes made
    // by a listener while this runs count from the next time.
    void Invoke();

    // Code listeners whose owner still lives.
    size_t listenerCount() const;
    std::vector<engine::PersistentCall>& persistentCalls() { return mCalls; }
    const std::vector<engine::PersistentCall>& persistentCalls() const { return mCalls; }

private:
    using MethodKey = engine::MethodKey;
    struct Listener {
        engine::Ref<engine::Component> owner;
        const engine::Component* ownerAddress;
        MethodKey key;
        std::function<void()> call;
    };

    void Add(engine::Component* owner, MethodKey key, std::function<void()> call);
    void Remove(const engine::Component* owner, const MethodKey& key);

    std::vector<engine::PersistentCall> mCalls;
    std::vector<Listener> mListeners;
};

}  // namespace game

namespace engine {

template <>
struct HasOwnTraits<game::AdRewardEvent> : std::true_type {};

// Reads and writes as the array of its bound calls, like a button's click.
template <>
struct FieldTraits<game::AdRewardEvent> {
    using Calls = FieldTraits<std::vector<PersistentCall>>;
    static constexpr bool kHasReferences = true;
    static const char* Name() { return "event"; }
    static json ToJson(const game::AdRewardEvent& e) { return Calls::ToJson(e.persistentCalls()); }
    static void FromJson(game::AdRewardEvent& e, const json& j, FieldContext& ctx) {
        Calls::FromJson(e.persistentCalls(), j, ctx);
    }
    static void Remap(game::AdRewardEvent& e, const RemapTable& table) {
        Calls::Remap(e.persistentCalls(), table);
    }
};

}  // namespace engine
