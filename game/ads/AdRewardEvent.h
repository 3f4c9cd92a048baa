// An event without arguments that screens listen to while they exist (the ad reward).
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A listener attached in the scene: a registered method ("Type.Method") on an object.
struct AdRewardCall {
    engine::Ref<engine::GameObject> target;
    std::string method;
};

class AdRewardEvent {
public:
    // The listener runs only while `owner` lives: a screen destroyed without removing itself
    // is skipped, never called.
    template <class T>
    void AddListener(T* owner, void (T::*method)()) {
        Add(owner, KeyOf(method), [owner, method] { (owner->*method)(); });
    }
    template <class T>
    void RemoveListener(T* owner, void (T::*method)()) {
        Remove(owner, KeyOf(method));
    }
    // Calls the scene's listeners, then the code's, each in the order they were added.
    void Invoke();

    // Listeners attached in the scene (an editor field of the service).
    std::vector<AdRewardCall> persistentCalls;
    // Code listeners whose owner still lives.
    size_t listenerCount() const;

private:
    struct MethodKey {
        std::type_index type = std::type_index(typeid(void));
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& other) const {
            return type == other.type && std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
        }
    };
    struct Listener {
        engine::Ref<engine::Component> owner;
        const engine::Component* ownerAddress;
        MethodKey key;
        std::function<void()> call;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey key;
        key.type = std::type_index(typeid(M));
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }
    void Add(engine::Component* owner, MethodKey key, std::function<void()> call);
    void Remove(const engine::Component* owner, const MethodKey& key);

    std::vector<Listener> mListeners;
};

}  // namespace game
