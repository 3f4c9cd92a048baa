/*
 * Turns a fill amount into a polygon. Straight fills return the four corners of a shortened rect
 * at once. Radial fills take a pivot, start angle and full sweep from RadialSweep, scale the sweep
 * by the amount, collect the angles where the outline can bend, and cast each one to the rect's
 * edge with Boundary. The pivot goes first and the edge points follow in sweep order.
 */
#include "engine/ui/UiFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where a ray from `from` (inside or on the rect) along `angle` degrees leaves the rect.
Vector2 Boundary(const Rect& r, const Vector2& from, float angle) {
    Vector2 d{std::cos(angle * math::kDeg2Rad), std::sin(angle * math::kDeg2Rad)};
    float t = 1e30f;
    constexpr float kFlat = 1e-6f;
    // The smallest distance to a side the ray heads for is its exit. From the centre of a 100 by
    // 50 rect at 0 degrees only xMax counts, so t is 50; a component within kFlat of zero is
    // skipped, which avoids dividing by it.
    if (d.x > kFlat) t = std::min(t, (r.xMax() - from.x) / d.x);
    if (d.x < -kFlat) t = std::min(t, (r.xMin() - from.x) / d.x);
    if (d.y > kFlat) t = std::min(t, (r.yMax() - from.y) / d.y);
    if (d.y < -kFlat) t = std::min(t, (r.yMin() - from.y) / d.y);
    if (t > 1e29f) t = 0.0f;
    return from + d * std::max(t, 0.0f);
}

struct Sweep {
    Vector2 pivot;
    float start;  // degrees
    float total;  // degrees swept at amount 1
};

Sweep RadialSweep(const Rect& r, FillMethod method, int origin, bool clockwise) {
    // Wraps into 0..3, negatives included (-1 becomes 3), to keep the table lookups in range.
    origin = ((origin % 4) + 4) % 4;
    Sweep s{};
    if (method == FillMethod::Radial360) {
        const float starts[] = {-90.0f, 0.0f, 90.0f, 180.0f};
        return {r.center(), starts[origin], 360.0f};
    }
    // Half and quarter sweeps cover the side of their pivot that faces into the rect; the
    // sweep starts at the end its direction comes from.
    float inward = 0.0f;
    float half = 0.0f;
    if (method == FillMethod::Radial180) {
        const Vector2 pivots[] = {{r.center().x, r.yMin()},
                                  {r.xMin(), r.center().y},
                                  {r.center().x, r.yMax()},
                                  {r.xMax(), r.center().y}};
        const float inwards[] = {90.0f, 0.0f, -90.0f, 180.0f};
        s.pivot = pivots[origin];
        inward = inwards[origin];
        half = 90.0f;
    } else {
        const Vector2 pivots[] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        const float inwards[] = {45.0f, -45.0f, -135.0f, 135.0f};
        s.pivot = pivots[origin];
        inward = inwards[origin];
        half = 45.0f;
    }
    // Radial180 at the bottom edge has inward 90 and half 90: clockwise starts at 180 (left) and
    // runs over the top to 0 (right).
    s.start = clockwise ? inward + half : inward - half;
    s.total = 2.0f * half;
    return s;
}

}  // namespace

std::vector<Vector2> FillFan(const Rect& r, float amount, FillMethod method, int origin,
                             bool clockwise) {
    amount = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
    if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return {};
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect f = r;
        bool fromEnd = origin == 1;
        if (method == FillMethod::Horizontal) {
            f.width = r.width * amount;
            if (fromEnd) f.x = r.xMax() - f.width;
        } else {
            f.height = r.height * amount;
            if (fromEnd) f.y = r.yMax() - f.height;
        }
        return {f.min(), {f.xMax(), f.yMin()}, f.max(), {f.xMin(), f.yMax()}};
    }
    Sweep s = RadialSweep(r, method, origin, clockwise);
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = s.total * amount;
    // Between the sweep's ends the outline bends only at the rect's corners.
    std::vector<float> steps{0.0f, sweep};
    for (Vector2 corner :
         {r.min(), Vector2(r.xMax(), r.yMin()), r.max(), Vector2(r.xMin(), r.yMax())}) {
        Vector2 toCorner = corner - s.pivot;
        if (glm::length(toCorner) < 1e-4f) continue;
        float angle = std::atan2(toCorner.y, toCorner.x) * math::kRad2Deg;
        // Degrees travelled from the start in the sweep's direction. Clockwise from the bottom of
        // a square (start -90), the bottom-left corner at -135 gives 45; the top-right at 45 gives
        // -135, wrapped to 225.
        float along = std::fmod(direction * (angle - s.start), 360.0f);
        if (along < 0.0f) along += 360.0f;
        // The sweep's ends are already in the list, so a corner lying on one would only add a
        // sliver.
        if (along > 1e-3f && along < sweep - 1e-3f) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    std::vector<Vector2> fan{s.pivot};
    for (float along : steps) fan.push_back(Boundary(r, s.pivot, s.start + direction * along));
    return fan;
}

}  // namespace engine
