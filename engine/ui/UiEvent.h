// Screen events (a button's click, a slider's change): calls bound in scene files to
// registered methods by name, plus listeners added by code at run time.
//
//   "onClick": [{"target": "GamePlayManager", "method": "GameManager.GamePause"},
//               {"target": "Canvas/Pause", "method": "GameObject.SetActive", "argument": false}]
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/Ref.h"

namespace engine {

// A fixed argument of a bound call: a number, string or boolean, or none (null).
struct EventArgument {
    json value;
    bool has() const { return !value.is_null(); }
};

// One call bound in a scene: a method of a component on `target`. `method` is "Type.Method";
// `component` may name the type separately, then `method` is the bare method name.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    EventArgument argument;

    // The component type and the method name, split from `component`/`method`.
    std::string typeName() const;
    std::string methodName() const;
};

// Throws FieldError unless the call names a registered method that can take what it will be
// given, so a scene file with a misspelt binding is refused at load, not at the first press.
void CheckPersistentCall(const PersistentCall& call);

// Runs the bound calls in order with the event's value (null for events without one).
// A call whose target, component or method is missing logs an error and is skipped.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const json& value);

template <class... Args>
class UiEvent {
public:
    static_assert(sizeof...(Args) <= 1, "screen events carry at most one value");
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // Copies keep the bound calls only: run-time listeners belong to the code that added them.
    UiEvent(const UiEvent& other) : mCalls(other.mCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        mCalls = other.mCalls;
        return *this;
    }

    void AddListener(Listener listener) { mListeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t listenerCount() const { return mListeners.size(); }

    std::vector<PersistentCall>& persistentCalls() { return mCalls; }
    const std::vector<PersistentCall>& persistentCalls() const { return mCalls; }
    void AddPersistentCall(PersistentCall call) { mCalls.push_back(std::move(call)); }

    // Bound calls first, then listeners, in the order they were added. Works on copies, so
    // a call that changes the event (or destroys its owner) does not pull the list away.
    void Invoke(Args... args) {
        std::vector<PersistentCall> calls = mCalls;
        std::vector<Listener> listeners = mListeners;
        if constexpr (sizeof...(Args) == 0) {
            InvokePersistentCalls(calls, json());
        } else {
            InvokePersistentCalls(calls, json(args...));
        }
        for (auto& l : listeners) l(args...);
    }

private:
    std::vector<PersistentCall> mCalls;
    std::vector<Listener> mListeners;
};

template <>
struct HasOwnTraits<EventArgument> : std::true_type {};
template <class... Args>
struct HasOwnTraits<UiEvent<Args...>> : std::true_type {};

template <>
struct FieldTraits<EventArgument> {
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "argument"; }
    static json ToJson(const EventArgument& a) { return a.value; }
    static void FromJson(EventArgument& a, const json& j, FieldContext&) {
        if (!j.is_null() && !j.is_number() && !j.is_string() && !j.is_boolean()) {
            throw FieldError("expected a number, string, boolean or null, got " + JsonKindName(j));
        }
        a.value = j;
    }
    static void Remap(EventArgument&, const RemapTable&) {}
};

// An event field reads and writes as the array of its bound calls.
template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
    using Calls = FieldTraits<std::vector<PersistentCall>>;
    static constexpr bool kHasReferences = true;
    static const char* Name() { return "event"; }
    static json ToJson(const UiEvent<Args...>& e) { return Calls::ToJson(e.persistentCalls()); }
    static void FromJson(UiEvent<Args...>& e, const json& j, FieldContext& ctx) {
        Calls::FromJson(e.persistentCalls(), j, ctx);
        const auto& calls = e.persistentCalls();
        for (size_t i = 0; i < calls.size(); ++i) {
            try {
                CheckPersistentCall(calls[i]);
            } catch (const FieldError& error) {
                throw FieldError("element " + std::to_string(i) + ": " + error.what());
            }
        }
    }
    static void Remap(UiEvent<Args...>& e, const RemapTable& table) {
        Calls::Remap(e.persistentCalls(), table);
    }
};

}  // namespace engine
