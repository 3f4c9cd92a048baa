// Parts that many models share.
#include "engine/graphics/models/ModelParts.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/ModelBuilder.h"

namespace engine::model_parts {

// Shared shapes are built by turning a profile of (radius, height) points with Lathe or pushing a
// flat section along a path with Extrude. Lathe shapes grow along +Y, so AlongZ and AlongX supply
// the turn that lays them down, and RoadWheel uses AlongX for its axle. Nothing is kept between
// calls.
MeshPtr Tube(float radius, float length, int segments) {
    return Lathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius, length}, {0.0f, length}}, segments);
}

Matrix4 AlongZ(const Vector3& from) {
    return ModelBuilder::At(from, {90.0f, 0.0f, 0.0f});
}

Matrix4 AlongX(const Vector3& from) {
    return ModelBuilder::At(from, {0.0f, 0.0f, -90.0f});
}

MeshPtr SideProfile(const std::vector<Vector2>& zy, float width) {
    // Swept along +X, a section's x runs towards -Z; Sweep wants it counter-clockwise.
    std::vector<Vector2> section;
    // Negating z mirrors the outline and so flips its turning order, which is why the order is
    // tested only after this step.
    for (const Vector2& p : zy) section.push_back({-p.x, p.y});
    float area = 0.0f;
    for (size_t i = 0; i < section.size(); ++i) {
        const Vector2& a = section[i];
        const Vector2& b = section[(i + 1) % section.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area, negative for a clockwise outline. The (z, y) points (0,0),
    // (1,0), (0,1) become (0,0), (-1,0), (0,1), sum to -1 and are reversed.
    if (area < 0.0f) std::reverse(section.begin(), section.end());
    float h = width * 0.5f;
    return Extrude(section, {{-h, 0.0f, 0.0f}, {h, 0.0f, 0.0f}});
}

std::vector<Vector2> RoundedTopSection(float width, float height, float radius, int steps) {
    float w = width * 0.5f;
    // A larger radius would make the two corner arcs cross or reach below the base. At the limit
    // of half the width the top is a full half circle.
    float r = std::clamp(radius, 0.0f, std::min(w, height));
    std::vector<Vector2> section{{-w, 0.0f}, {w, 0.0f}};
    // At least one step, because the angles below divide by it.
    steps = std::max(steps, 1);
    for (int i = 0; i <= steps; ++i) {
        float a = 0.5f * math::kPi * i / steps;
        section.push_back({w - r + r * std::cos(a), height - r + r * std::sin(a)});
    }
    // The second arc goes on from 90 to 180 degrees, which keeps the section counter-clockwise.
    // The straight top is simply the edge between the two arcs.
    for (int i = 0; i <= steps; ++i) {
        float a = 0.5f * math::kPi * (1.0f + static_cast<float>(i) / steps);
        section.push_back({-w + r + r * std::cos(a), height - r + r * std::sin(a)});
    }
    return section;
}

MeshPtr RoadWheel(float radius, float width) {
    const Color rubber{0.06f, 0.06f, 0.07f, 1.0f};
    const Color rim{0.62f, 0.63f, 0.66f, 1.0f};
    float r = radius, w = width * 0.5f;
    ModelBuilder b("road wheel");
    // The tyre: rounded shoulders, the sidewall stepping in to the rim.
    MeshPtr tyre = Lathe({{r * 0.62f, -w},
                          {r * 0.92f, -w},
                          {r, -w * 0.6f},
                          {r, w * 0.6f},
                          {r * 0.92f, w},
                          {r * 0.62f, w},
                          {r * 0.62f, -w}},
                         20);
    b.Add(tyre, AlongX({0.0f, 0.0f, 0.0f}), rubber);
    // The disc's edge, at 0.63 of the radius, reaches just into the tyre's inner wall at 0.62, so
    // no gap shows between them. Only its upper end bulges, to 1.05 of the half width, to form the
    // hub.
    MeshPtr disc = Lathe({{0.0f, -w * 0.8f},
                          {r * 0.63f, -w * 0.8f},
                          {r * 0.63f, w * 0.8f},
                          {r * 0.25f, w * 1.05f},
                          {0.0f, w * 1.05f}},
                         16);
    b.Add(disc, AlongX({0.0f, 0.0f, 0.0f}), rim);
    // The same disc turned round, so the hub shows on either side of the car.
    b.Add(disc, ModelBuilder::At({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}), rim);
    return b.Finish();
}

}  // namespace engine::model_parts
