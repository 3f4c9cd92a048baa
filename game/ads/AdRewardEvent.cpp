#include "game/ads/AdRewardEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

IRONWAY_STRUCT(AdRewardCall) {
    r.field("target", &AdRewardCall::target);
    r.field("method", &AdRewardCall::method);
}

// Only the scene's listeners are data; the code's are added while the game runs.
IRONWAY_STRUCT(AdRewardEvent) {
    r.field("persistentCalls", &AdRewardEvent::persistentCalls);
}

void AdRewardEvent::Add(engine::Component* owner, MethodKey key, std::function<void()> call) {
    mListeners.push_back({owner, owner, key, std::move(call)});
}

void AdRewardEvent::Remove(const engine::Component* owner, const MethodKey& key) {
    // Like any event: removes one registration, the most recent.
    for (auto it = mListeners.rbegin(); it != mListeners.rend(); ++it) {
        if (it->ownerAddress == owner && it->key == key) {
            mListeners.erase(std::next(it).base());
            return;
        }
    }
}

size_t AdRewardEvent::listenerCount() const {
    return static_cast<size_t>(std::count_if(mListeners.begin(), mListeners.end(),
                                             [](const Listener& l) { return bool(l.owner); }));
}

namespace {

// "Type.Method" on the target object; a missing piece stops that call with one error line.
void CallPersistent(const AdRewardCall& call) {
    engine::GameObject* target = call.target.get();
    if (!target) return;
    const auto dot = call.method.find('.');
    if (dot == std::string::npos) {
        engine::LogError("OnRewardedAdReward: listener method '" + call.method +
                         "' is not Type.Method");
        return;
    }
    const std::string typeName = call.method.substr(0, dot);
    const std::string methodName = call.method.substr(dot + 1);
    for (const auto& component : target->components()) {
        const engine::TypeInfo* type = component->type();
        if (type && type->name == typeName) {
            engine::CallMethod(*component, methodName);
            return;
        }
    }
    engine::LogError("OnRewardedAdReward: no " + typeName + " on " + target->name());
}

}  // namespace

void AdRewardEvent::Invoke() {
    const std::vector<AdRewardCall> persistent = persistentCalls;
    for (const AdRewardCall& call : persistent) CallPersistent(call);
    // A listener may add or remove listeners while this runs; those changes count next time.
    const std::vector<Listener> listeners = mListeners;
    for (const Listener& listener : listeners) {
        if (listener.owner) listener.call();
    }
    std::erase_if(mListeners, [](const Listener& l) { return !l.owner; });
}

}  // namespace game
