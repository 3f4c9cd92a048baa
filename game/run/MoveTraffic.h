// A road vehicle: drives straight on at its speed, leaves at the road's end, and loses the
// run a second after it meets the player's train.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GameManager;

class MoveTraffic : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    // World units per second.
    float m_Speed = 6.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void FailFunction();
};

}  // namespace game
