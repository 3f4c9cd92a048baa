// Spawns a fixed number of objects, one at a time, at random places after random pauses.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SimpleSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectToSpawn;
    std::vector<engine::Ref<engine::Transform>> SpawnPositions;
    // Spawns left.
    int amount = 0;
    // Range of the pause after each spawn, seconds.
    float minStartTime = 1.0f;
    float maxStartTime = 3.0f;
    // Seconds until the next spawn.
    float timeBetween = 0.0f;

    void Update() override;
};

}  // namespace game
