// The track content of each career level (stations, crossings, traffic, the parking zone, the
// guidance): only the chosen level's group is shown, when the run is created.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelCourse : public engine::Component {
public:
    // Per career level (index "SelectedLevel" - 1): the level's track content, hidden until chosen.
    std::vector<engine::Ref<engine::GameObject>> levels;

    void Awake() override;
};

}  // namespace game
