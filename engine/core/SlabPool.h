// Size classes of recycled blocks carved from large slabs, for the objects and components of
// a world: those created together sit together in memory, so a frame that walks them in
// creation order reads memory in order instead of wherever the general allocator put each.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class SlabPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestPooled =
        2048;  // bigger blocks go to the general allocator

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size) noexcept;

    // The pools of the world's objects and of their components. They live as long as the
    // process (objects kept in static storage may outlive any owner), and belong to the
    // thread the worlds run on.
    static SlabPool& Objects();
    static SlabPool& Components();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Per size class: blocks given back, and the untouched rest of the class's newest slab
    // (carved as needed, so memory is only touched when used).
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::byte* next = nullptr;
        std::byte* end = nullptr;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
    void* Carve(SizeClass& sizeClass, std::size_t blockBytes);

    std::array<SizeClass, kLargestPooled / kGranule + 1> mClasses{};
    std::vector<std::byte*> mSlabs;  // kept for the process's life, like the pools
};

}  // namespace engine
