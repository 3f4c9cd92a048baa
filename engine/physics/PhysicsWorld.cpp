#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace {
// Physics steps before later systems (scenes) see the frame.
const bool kRegistered =
    RegisterSystem(10, [](World& world) { return std::make_unique<PhysicsWorld>(world); });
}  // namespace

// The project's layer table is read afresh for each world, so edits show on the next start.
PhysicsWorld::PhysicsWorld(World& world)
    : mImpl(std::make_unique<detail::PhysicsWorldImpl>(
          world, Layers::LoadProject(ContentPath("layers.json")))) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    mImpl->Step(dt);
}

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::currentOrNull();
    return world ? world->system<PhysicsWorld>() : nullptr;
}

}  // namespace engine
