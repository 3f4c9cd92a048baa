#include "engine/core/SlabPool.h"

#include <new>

namespace engine {
namespace {

// Thirty-two of the largest pooled blocks; hundreds of most components.
constexpr std::size_t kSlabBytes = 64 * 1024;

// The address sanitizer sees every block through the general allocator, so an object used
// after it was freed is still caught there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* SlabPool::Allocate(std::size_t size) {
    if (!kPooled || size > kLargestPooled) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    SizeClass& sizeClass = mClasses[index];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    return Carve(sizeClass, index * kGranule);
}

void SlabPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > kLargestPooled) return ::operator delete(block);
    SizeClass& sizeClass = mClasses[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}

void* SlabPool::Carve(SizeClass& sizeClass, std::size_t blockBytes) {
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes) {
        // Cache-line aligned, so a block of 64 bytes is one line.
        auto* slab = static_cast<std::byte*>(::operator new (kSlabBytes, std::align_val_t{64}));
        mSlabs.push_back(slab);
        sizeClass.next = slab;
        sizeClass.end = slab + (kSlabBytes / blockBytes) * blockBytes;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

SlabPool& SlabPool::Objects() {
    static SlabPool* pool = new SlabPool;  // never freed: see the header
    return *pool;
}

SlabPool& SlabPool::Components() {
    static SlabPool* pool = new SlabPool;
    return *pool;
}

}  // namespace engine
