// Marks its object (its root) to survive scene loads, as soon as it is created.
#pragma once

#include "engine/core/Component.h"

namespace game {

class DontDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
