// Blocks for the physics world's own small objects (proxies, the Bullet objects of colliders
// without a body, broadphase proxies of a batch), carved side by side from slabs (internal to
// engine/physics). A level's hundred thousand static colliders are made in one go without a
// trip to the general allocator each, and lie together in memory, without the allocator's
// headers and padding between them: fresh memory is most of what making them costs.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine::detail {

class PhysicsPool {
public:
    static constexpr std::size_t kGranule = 16;  // Bullet's alignment
    static constexpr std::size_t kLargestPooled = 1024;

    // Lives as long as the process (proxies may be freed at exit); main thread only.
    static PhysicsPool& Get();

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Per size class: blocks given back, the untouched rest of its newest slab, and how big
    // its next slab is (each twice the last, up to 2 MB).
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        std::size_t slabBytes = 0;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
    void* Carve(SizeClass& sizeClass, std::size_t blockBytes);

    std::array<SizeClass, kLargestPooled / kGranule + 1> mClasses{};
    std::vector<std::byte*> mSlabs;  // kept for the process's life, like the pool
};

}  // namespace engine::detail
