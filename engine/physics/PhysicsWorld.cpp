#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace {
// Physics steps before later systems (scenes) see the frame.
const bool kRegistered = RegisterSystem(10, [](World& world) {
    return std::make_unique<PhysicsWorld>(world);
});

// Every query asks for the physics and the world's look-up hashes the type's name: the last
// answer is kept until its world changes or its system goes.
const World* gLastWorld = nullptr;
PhysicsWorld* gLastSystem = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : mImpl(std::make_unique<detail::PhysicsWorldImpl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
    if (gLastSystem == this) {
        gLastSystem = nullptr;
        gLastWorld = nullptr;
    }
}

void PhysicsWorld::FixedStep(float dt) { mImpl->Step(dt); }

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::currentOrNull();
    if (!world) return nullptr;
    if (world == gLastWorld) return gLastSystem;
    PhysicsWorld* system = world->system<PhysicsWorld>();
    if (system) {
        gLastWorld = world;
        gLastSystem = system;
    }
    return system;
}

}  // namespace engine
