// Unmoving colliders straight in Bullet's broadphase, kept out of its list of collision
// objects, whose every-step loops (boxes, islands, activation) would otherwise walk them all
// (internal to engine/physics).
#pragma once

#include <btBulletCollisionCommon.h>

#include <span>

namespace engine::detail {

class StaticBroadphase {
public:
    StaticBroadphase(btCollisionWorld& world, btDbvtBroadphase& broadphase)
        : mWorld(world), mBroadphase(broadphase) {}

    // One object, as Bullet's world adds one: a proxy in the moving set, pairs found at once.
    void Insert(btCollisionObject& object);
    // `batched`: it went in through InsertMany.
    void Remove(btCollisionObject& object, bool batched);
    // Many at once, in their order: their tree is built in one go, in the set of objects
    // that do not move, and paired with what is already in the world that moves. Their
    // broadphase proxies come from the physics pool, side by side.
    void InsertMany(std::span<btCollisionObject* const> objects);

private:
    struct Leaf {
        btVector3 centre;
        btDbvtNode* node;
    };
    static btDbvtNode* BuildTree(std::span<Leaf> leaves);
    void PairWithMovers(btDbvtNode* tree);

    btCollisionWorld& mWorld;
    btDbvtBroadphase& mBroadphase;
};

}  // namespace engine::detail
