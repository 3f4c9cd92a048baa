// The part of an image its fill amount uncovers, as a triangle fan in pixels: triangles
// (p[0], p[i], p[i+1]). Horizontal origin 0 fills from the left, 1 from the right; vertical
// 0 from the bottom, 1 from the top. Radial fills sweep around a pivot: Radial360 around the
// centre starting at the bottom (origin 0), right (1), top (2) or left (3); Radial180 around
// the middle of the bottom (0), left (1), top (2) or right (3) edge; Radial90 around the
// bottom-left (0), top-left (1), top-right (2) or bottom-right (3) corner. `clockwise` is the
// direction of the sweep as seen on the screen.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// Empty when nothing shows (amount 0 or an empty rect).
std::vector<Vector2> FillFan(const Rect& rect, float amount, FillMethod method, int origin,
                             bool clockwise);

}  // namespace engine
