// Empties both weapon slots whenever a scene loads. The slots are shared statics that outlive
// a load: a weapon still carried when a run was left would otherwise keep its slot full in
// the next run, and no weapon of that kind could be picked up there.
#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace game {

class PickUpSlots final : public engine::WorldSystem {
public:
    explicit PickUpSlots(engine::World& world);
    static void Clear();
};

}  // namespace game
