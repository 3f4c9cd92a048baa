// The physics world of one game world: Bullet behind our own types, stepped in the fixed step.
#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"

namespace engine {

namespace detail {
class PhysicsWorldImpl;
}

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Syncs bodies with their transforms, steps once, writes poses back, reports contacts.
    void FixedStep(float dt) override;

    detail::PhysicsWorldImpl& impl() { return *mImpl; }
    // The running world's physics; null when no world runs.
    static PhysicsWorld* Current();

private:
    std::unique_ptr<detail::PhysicsWorldImpl> mImpl;
};

}  // namespace engine
