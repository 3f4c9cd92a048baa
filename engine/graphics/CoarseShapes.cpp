// Shapes built coarse for far twins.
#include "engine/graphics/CoarseShapes.h"

#include <algorithm>

namespace engine {

namespace {

thread_local int tDepth = 0;

}  // namespace

CoarseShapes::CoarseShapes() {
    ++tDepth;
}

CoarseShapes::~CoarseShapes() {
    --tDepth;
}

bool CoarseShapes::active() {
    return tDepth > 0;
}

int CoarseShapes::Segments(int segments) {
    // A quarter, but six sides at least: round enough where far twins are drawn, a pixel off
    // at most.
    return active() ? std::min(segments, std::max(6, segments / 4)) : segments;
}

float CoarseShapes::Bevel(float bevel) {
    // A bevel catches the light over a pixel or less from afar: four times the triangles for it.
    return active() ? 0.0f : bevel;
}

}  // namespace engine
