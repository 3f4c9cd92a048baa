/*
 * Counts the users of each primitive shape: Acquire finds or makes one by its measures, and
 * Release gets from the pointer back to that entry through a second map.
 */
#include "engine/physics/detail/SharedShapes.h"

#include <bit>
#include <cstdint>

namespace engine::detail {

size_t SharedShapes::Hash::operator()(const PrimitiveMeasures& m) const {
    // Measures are finite and never negative zero, so equal ones have equal bits.
    uint64_t h = static_cast<uint64_t>(m.kind) * 31 + static_cast<uint64_t>(m.direction);
    for (float f : {m.extent.x, m.extent.y, m.extent.z}) {
        h = (h ^ std::bit_cast<uint32_t>(f)) * 0x100000001b3ull;
    }
    // Multiplying carries bits only upward, so the high ones are folded back down.
    return static_cast<size_t>(h ^ (h >> 29));
}

btCollisionShape* SharedShapes::Acquire(const PrimitiveMeasures& measures) {
    if (!mLast || !(measures == mLastMeasures)) {
        Entry& entry = mByMeasures[measures];
        if (!entry.shape) {
            entry.shape = MakePrimitiveShape(measures);
            entry.shape->setUserIndex(kSharedShape);
            mByShape.emplace(entry.shape.get(), measures);
        }
        // Rehashing the map leaves its entries in place, so this pointer survives later
        // insertions.
        mLast = &entry;
        mLastMeasures = measures;
    }
    ++mLast->users;
    return mLast->shape.get();
}

void SharedShapes::Release(btCollisionShape* shape) {
    auto found = mByShape.find(shape);
    // A shape that Acquire didn't make is left alone.
    if (found == mByShape.end()) return;
    auto entry = mByMeasures.find(found->second);
    if (--entry->second.users > 0) return;
    // The erase below frees this entry, which the next Acquire of equal measures would otherwise
    // still use.
    if (mLast == &entry->second) mLast = nullptr;
    mByMeasures.erase(entry);
    mByShape.erase(found);
}

}  // namespace engine::detail
