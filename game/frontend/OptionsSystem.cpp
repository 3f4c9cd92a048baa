#include "game/frontend/OptionsSystem.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/PlayerOptions.h"

namespace game {
namespace {

// After the scene manager (which is made earlier), before anything reads the options.
const bool kRegistered = engine::RegisterSystem(
    900, [](engine::World& world) { return std::make_unique<OptionsSystem>(world); });

}  // namespace

// The scene manager exists by the first frame; its loaded event is where options apply.
void OptionsSystem::BeginFrame() {
    if (mListening) return;
    mListening = true;
    if (auto* scenes = mWorld.system<engine::SceneManager>()) {
        scenes->AddLoadedListener([](const engine::SceneInfo&) { PlayerOptions::ApplyToWorld(); });
    }
    PlayerOptions::ApplyToWorld();
}

}  // namespace game
