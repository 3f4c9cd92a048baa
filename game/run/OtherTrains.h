// Another train on its own track: the player's train meeting it loses the run at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;

class OtherTrains : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Crash(const engine::GameObject* other);
};

}  // namespace game
