// Places a level environment and shows level content objects, for trying a level out.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelDataLoader : public engine::Component {
public:
    int levelToLoad = 0;                          // kept for the scene
    engine::Ref<engine::GameObject> environment;  // a template
    std::vector<engine::Ref<engine::GameObject>> levels;
    bool testingGame = false;
    int levelNumber = 1;  // 1-based

    void Awake() override;
    void Start() override;
};

}  // namespace game
