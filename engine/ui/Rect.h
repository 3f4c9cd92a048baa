// An axis-aligned rectangle in screen pixels: origin at the bottom-left corner, y up.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the border of two widgets hits the top-most one.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
