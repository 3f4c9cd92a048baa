// A Bullet collision object whose memory comes from the physics pool (internal to
// engine/physics). Deleted through a plain btCollisionObject pointer it still goes back
// there: the destructor is virtual, so the pool's delete is the one called.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>

namespace engine::detail {

class PooledCollisionObject final : public btCollisionObject {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

}  // namespace engine::detail
