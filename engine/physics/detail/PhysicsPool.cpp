#include "engine/physics/detail/PhysicsPool.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::detail {
namespace {

// A small world's first slab is small; a large one's grow, so that a hundred thousand
// colliders take a few dozen slabs.
constexpr std::size_t kFirstSlab = 16 * 1024;
constexpr std::size_t kLargestSlab = 2 * 1024 * 1024;
// Slabs from this size on are mapped in whole at once: on a virtual machine one call that maps
// a slab's pages costs about half of what faulting them in one by one does, and a world that
// has come to slabs this big will use them.
constexpr std::size_t kPopulatedSlab = 256 * 1024;
constexpr std::size_t kPage = 4096;

// The address sanitizer sees every block through the general allocator, so a proxy used
// after it was freed is still caught there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

std::byte* NewSlab(std::size_t bytes) {
    if (bytes < kPopulatedSlab) {
        return static_cast<std::byte*>(::operator new (bytes, std::align_val_t{64}));
    }
    void* slab = ::operator new (bytes, std::align_val_t{kPage});
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    madvise(slab, bytes, MADV_POPULATE_WRITE);  // older kernels refuse it: then page by page
#endif
    return static_cast<std::byte*>(slab);
}

}  // namespace

PhysicsPool& PhysicsPool::Get() {
    static PhysicsPool* pool = new PhysicsPool;  // never freed: see the header
    return *pool;
}

void* PhysicsPool::Allocate(std::size_t size) {
    if (!kPooled || size > kLargestPooled) return ::operator new (size, std::align_val_t{kGranule});
    const std::size_t index = ClassOf(size);
    SizeClass& sizeClass = mClasses[index];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    return Carve(sizeClass, index * kGranule);
}

void PhysicsPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > kLargestPooled) {
        return ::operator delete (block, std::align_val_t{kGranule});
    }
    SizeClass& sizeClass = mClasses[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}

void* PhysicsPool::Carve(SizeClass& sizeClass, std::size_t blockBytes) {
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes) {
        sizeClass.slabBytes =
            sizeClass.slabBytes == 0 ? kFirstSlab : std::min(sizeClass.slabBytes * 2, kLargestSlab);
        std::byte* slab = NewSlab(sizeClass.slabBytes);
        mSlabs.push_back(slab);
        sizeClass.next = slab;
        sizeClass.end = slab + (sizeClass.slabBytes / blockBytes) * blockBytes;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

}  // namespace engine::detail
