// The parking zone at the end of a track: the run is won when the player's train stands in it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;

class CollisionController : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;
    // The player's train is inside this zone.
    bool isFront = false;
    // This zone has already won the run.
    bool isParkFront = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;
};

}  // namespace game
