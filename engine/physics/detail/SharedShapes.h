// One Bullet shape for all static colliders of the same kind and size (internal to
// engine/physics): a level's thousands of equal crates, posts and sleepers then cost one
// shape, not one each.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/physics/detail/BulletShape.h"

namespace engine::detail {

// A shared shape names no collider (`getUserPointer()` is null); its user index is this, and
// the collider it stands for is the one its collision object's proxy stands for.
constexpr int kSharedShape = 1;

class SharedShapes {
public:
    // The shape of these measures, made on first use; each Acquire is matched by a Release.
    btCollisionShape* Acquire(const PrimitiveMeasures& measures);
    void Release(btCollisionShape* shape);
    size_t size() const { return mByShape.size(); }

private:
    struct Hash {
        size_t operator()(const PrimitiveMeasures& m) const;
    };
    struct Entry {
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    std::unordered_map<PrimitiveMeasures, Entry, Hash> mByMeasures;
    std::unordered_map<const btCollisionShape*, PrimitiveMeasures> mByShape;
    // Scenery comes in runs of equal colliders: the last one asked for, looked up first.
    PrimitiveMeasures mLastMeasures;
    Entry* mLast = nullptr;
};

}  // namespace engine::detail
