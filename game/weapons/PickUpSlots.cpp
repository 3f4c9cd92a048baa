#include "game/weapons/PickUpSlots.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/weapons/PickUpController.h"
#include "game/weapons/PickUpSystem.h"

namespace game {

namespace {
// After the scene manager (100), so that its listener list exists.
const bool kRegistered = engine::RegisterSystem(
    150, [](engine::World& world) { return std::make_unique<PickUpSlots>(world); });
}  // namespace

PickUpSlots::PickUpSlots(engine::World& world) {
    // The loaded scene is awake but not started: weapons that start carried fill their slot
    // again in their Start.
    if (auto* scenes = world.system<engine::SceneManager>())
        scenes->AddLoadedListener([](const engine::SceneInfo&) { Clear(); });
}

void PickUpSlots::Clear() {
    PickUpController::slotFull = false;
    PickUpSystem::slotFull = false;
}

}  // namespace game
