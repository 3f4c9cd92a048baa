// Effects made every frame look up the same named object (the gun's muzzle, the player's
// camera): a walk through the whole scene each time. This keeps the last answer and walks
// again only when that object has gone, been hidden or been renamed. (When there is none it
// walks every time: a miss cannot be kept without knowing when such an object appears.)
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class FoundByName {
public:
    explicit FoundByName(std::string_view name) : mName(name) {}

    // The active object of that name, as GameObject::Find answers; null if there is none.
    engine::GameObject* Get() {
        engine::GameObject* last = mLast.get();
        if (last && last->activeInHierarchy() && last->name() == mName) return last;
        mLast = engine::GameObject::Find(mName);
        return mLast.get();
    }

private:
    std::string_view mName;
    engine::Ref<engine::GameObject> mLast;
};

}  // namespace game
