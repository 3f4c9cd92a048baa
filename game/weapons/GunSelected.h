// Shows one gun of a set: the on-screen gun buttons pass the index of theirs.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GunSelected : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Guns;
    // The gun last shown.
    int GunIndex = 0;

    // Hides every gun, then shows the one at `index`; outside the set all stay hidden.
    void SwitchGun(int index);
};

}  // namespace game
