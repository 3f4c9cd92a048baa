// Removes its short-lived effect object one second after it appears; a player's muzzle flash
// also stays glued to the gun's muzzle ("AttackPointtt") until then.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Destroy : public engine::Component {
public:
    // The gun's muzzle, found by name when the effect is made; unset when there is none.
    engine::Ref<engine::Transform> attackPos;
    // Follow `attackPos` every frame.
    bool IsPlayerFlash = false;

    void Destroyy();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
