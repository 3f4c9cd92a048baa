// Puts the stored options onto every scene as it loads: the player's keys, master volume,
// the first-person camera's field of view and the on-foot look.
#pragma once

#include "engine/core/WorldSystem.h"

namespace game {

class OptionsSystem final : public engine::WorldSystem {
public:
    explicit OptionsSystem(engine::World& world) : mWorld(world) {}
    void BeginFrame() override;

private:
    engine::World& mWorld;
    bool mListening = false;
};

}  // namespace game
