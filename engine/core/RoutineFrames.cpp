#include "engine/core/RoutineFrames.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 1024;  // bigger frames go to the general allocator
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One per thread: routines start, run and end on the thread of their world.
class FramePool {
public:
    void* Allocate(std::size_t size) {
        std::size_t sizeClass = ClassOf(size);
        FreeBlock*& head = mFree[sizeClass];
        if (!head) Refill(sizeClass);
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    void Free(void* frame, std::size_t size) noexcept {
        FreeBlock*& head = mFree[ClassOf(size)];
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = head;
        head = block;
    }

private:
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
    void Refill(std::size_t sizeClass) {
        const std::size_t blockBytes = sizeClass * kGranule;
        auto& slab = mSlabs.emplace_back(new std::byte[kSlabBytes]);
        // Threaded back to front so the first blocks handed out are the slab's first.
        for (std::size_t offset = (kSlabBytes / blockBytes) * blockBytes; offset >= blockBytes;
             offset -= blockBytes) {
            auto* block = reinterpret_cast<FreeBlock*>(slab.get() + offset - blockBytes);
            block->next = mFree[sizeClass];
            mFree[sizeClass] = block;
        }
    }

    std::array<FreeBlock*, kLargestPooled / kGranule + 1> mFree{};
    std::vector<std::unique_ptr<std::byte[]>> mSlabs;
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

// The address sanitizer sees every frame through the general allocator, so a routine used
// after its end is still caught there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* AllocateRoutineFrame(std::size_t size) {
    if (!kPooled || size > kLargestPooled) return ::operator new(size);
    return Pool().Allocate(size);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!kPooled || size > kLargestPooled) return ::operator delete(frame);
    Pool().Free(frame, size);
}

}  // namespace engine
