// Where routines keep their frames: size classes of recycled blocks carved from large slabs,
// so the frames of routines started together sit together in memory and a frame's start and
// end cost a free-list pop and push instead of a trip through the general allocator.
#pragma once

#include <cstddef>

namespace engine {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine
