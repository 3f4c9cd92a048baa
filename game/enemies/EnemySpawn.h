// Keeps one enemy alive at its place: a fresh one of a random kind comes 5 s after the last
// is gone, for ever.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemySpawn : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> EnemyToSpawn;
    // The enemy spawned last; reads as unset once it is gone.
    engine::Ref<engine::GameObject> TempEnemy;
    // A respawn is on its way.
    bool IsNotEnemy = false;

    static constexpr float kRespawnDelay = 5.0f;

    void Start() override;
    void Update() override;

    void Spawn();

private:
    void SpawnOne();
};

}  // namespace game
