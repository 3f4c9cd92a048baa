// Class-wide allocation from one of the world's slab pools: a class that derives from
// SlabAllocated<Pool> has its objects, and its subclasses' objects, carved from that pool.
#pragma once

#include <cstddef>
#include <new>

#include "engine/core/SlabPool.h"

namespace engine {

template <SlabPool& (*Pool)()>
class SlabAllocated {
public:
    static void* operator new(std::size_t size) { return Pool().Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Pool().Free(block, size);
    }
    // Over-aligned types are rare: they go to the general allocator.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

protected:
    SlabAllocated() = default;
    ~SlabAllocated() = default;
};

}  // namespace engine
