#include "engine/physics/detail/PooledCollisionObject.h"

#include "engine/physics/detail/PhysicsPool.h"

namespace engine::detail {

// Blocks are multiples of 16 bytes in slabs aligned to 64: as aligned as Bullet wants its
// objects.
void* PooledCollisionObject::operator new(std::size_t size) {
    return PhysicsPool::Get().Allocate(size);
}

void PooledCollisionObject::operator delete(void* block, std::size_t size) noexcept {
    PhysicsPool::Get().Free(block, size);
}

}  // namespace engine::detail
