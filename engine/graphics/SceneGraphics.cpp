// The world's drawable things.
#include "engine/graphics/SceneGraphics.h"

namespace engine {

namespace {
// Registers the factory that makes a world's SceneGraphics, and finds the running world's lists,
// or null without a world.
[[maybe_unused]] const bool kRegistered =
    RegisterSystem(500, [](World&) { return std::make_unique<SceneGraphics>(); });
}  // namespace

SceneGraphics* SceneGraphics::current() {
    World* world = World::currentOrNull();
    return world ? world->system<SceneGraphics>() : nullptr;
}

}  // namespace engine
