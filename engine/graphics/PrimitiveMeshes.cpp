// The built-in primitive meshes.
#include "engine/graphics/PrimitiveMeshes.h"

#include <map>
#include <string>

#include "engine/graphics/MeshBuilder.h"

namespace engine {

namespace {

// Builds the primitive meshes, the round ones by turning an outline about the Y axis. Arc appends
// curved stretches to a list of these points, Lathe turns the list into rings of vertices joined
// by triangles, and Cap closes a cylinder's ends; the flat shapes are written straight into a
// MeshBuilder. PrimitiveMesh and PrimitiveFarMesh hand out shared results of the Make functions,
// which build a new mesh on each call.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;  // (outward, up)
    float v;
};

// Revolves a bottom-to-top profile around +Y; the seam repeats its column for the UVs.
void Lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    // The builder may already hold vertices, so indices count from here rather than from zero.
    uint32_t first = b.vertexCount();
    for (const ProfilePoint& p : profile) {
        // Running to j == segments adds the seam column: same place as column 0, but with u = 1
        // instead of 0. Without it the last strip would run the texture backwards from near 1 to
        // 0.
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float angle = u * 2.0f * math::kPi;
            float s = std::sin(angle), c = std::cos(angle);
            b.AddVertex({p.radius * s, p.y, p.radius * c},
                        math::Normalized({p.normal.x * s, p.normal.y, p.normal.x * c}), {u, p.v});
        }
    }
    uint32_t stride = segments + 1;
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty profile.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            uint32_t a = first + static_cast<uint32_t>(i) * stride + j;
            uint32_t d = a + stride;
            // Corners are ordered so that the cross product of the edges points outwards, as in
            // the other shapes here. With 24 segments a ring has 25 vertices, so the first square
            // is (0, 1, 26) and (0, 26, 25).
            b.AddTriangle(a, a + 1, d + 1);
            b.AddTriangle(a, d + 1, d);
        }
    }
}

// Has rim vertices of its own rather than sharing the wall's, because the flat end needs a
// straight up or down normal and the edge should shade sharply.
void Cap(MeshBuilder& b, float radius, float y, bool top, int segments) {
    Vector3 normal(0.0f, top ? 1.0f : -1.0f, 0.0f);
    uint32_t centre = b.AddVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    uint32_t first = b.vertexCount();
    for (int j = 0; j <= segments; ++j) {
        float angle = static_cast<float>(j) / segments * 2.0f * math::kPi;
        float s = std::sin(angle), c = std::cos(angle);
        b.AddVertex({radius * s, y, radius * c}, normal, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    for (int j = 0; j < segments; ++j) {
        // Seen from above and from below the rim runs in opposite directions, so the bottom swaps
        // two corners to face outwards.
        if (top)
            b.AddTriangle(centre, first + j, first + j + 1);
        else
            b.AddTriangle(centre, first + j + 1, first + j);
    }
}

// A quarter circle of the profile from `fromAngle` to `toAngle` (radians, 0 = equator).
void Arc(std::vector<ProfilePoint>& profile, float radius, float centreY, float fromAngle,
         float toAngle, int steps, float v0, float v1) {
    // Both ends are included, so `steps` adds steps + 1 points and must be at least 1. On a circle
    // the unit direction from the centre is also the normal.
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float a = fromAngle + (toAngle - fromAngle) * t;
        profile.push_back({radius * std::cos(a),
                           centreY + radius * std::sin(a),
                           {std::cos(a), std::sin(a)},
                           v0 + (v1 - v0) * t});
    }
}

}  // namespace

MeshPtr MakeCubeMesh() {
    MeshBuilder b("cube");
    b.AddBox(Vector3(0.0f), {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f});
    return b.Finish();
}

MeshPtr MakeSphereMesh(int segments, int rings) {
    MeshBuilder b("sphere");
    std::vector<ProfilePoint> profile;
    // From the south pole to the north pole; 16 rings give 17 profile points, which with 24
    // segments makes 425 vertices.
    Arc(profile, 0.5f, 0.0f, -math::kPi / 2, math::kPi / 2, rings, 0.0f, 1.0f);
    Lathe(b, profile, segments);
    return b.Finish();
}

MeshPtr MakeCylinderMesh(int segments) {
    MeshBuilder b("cylinder");
    Lathe(b, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
    Cap(b, 0.5f, 1.0f, true, segments);
    Cap(b, 0.5f, -1.0f, false, segments);
    return b.Finish();
}

MeshPtr MakeCapsuleMesh(int segments, int capRings) {
    MeshBuilder b("capsule");
    std::vector<ProfilePoint> profile;
    // The lower arc ends at y = -0.5 and the upper one starts at y = 0.5 with the same radius, so
    // Lathe's band between those two points becomes the straight wall, with v from 0.25 to 0.75.
    Arc(profile, 0.5f, -0.5f, -math::kPi / 2, 0.0f, capRings, 0.0f, 0.25f);
    Arc(profile, 0.5f, 0.5f, 0.0f, math::kPi / 2, capRings, 0.75f, 1.0f);
    Lathe(b, profile, segments);
    return b.Finish();
}

MeshPtr MakePlaneMesh(int cells) {
    MeshBuilder b("plane");
    const float size = 10.0f;
    for (int i = 0; i <= cells; ++i) {
        // One more vertex than cells each way: 10 cells give 121 vertices, one metre apart.
        for (int j = 0; j <= cells; ++j) {
            float u = static_cast<float>(j) / cells, v = static_cast<float>(i) / cells;
            b.AddVertex({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, math::kUp, {u, v});
        }
    }
    uint32_t stride = cells + 1;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            uint32_t a = i * stride + j;  // (x0, z0); +z is the next row
            // Going along +z before +x makes the face point up, in line with the normal.
            b.AddTriangle(a, a + stride, a + stride + 1);
            b.AddTriangle(a, a + stride + 1, a + 1);
        }
    }
    return b.Finish();
}

MeshPtr MakeQuadMesh() {
    // Faces -Z: a camera looking along +Z sees its front.
    MeshBuilder b("quad");
    Vector3 n(0, 0, -1);
    uint32_t a = b.AddVertex({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t c = b.AddVertex({-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t d = b.AddVertex({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t e = b.AddVertex({0.5f, -0.5f, 0}, n, {1, 0});
    b.AddTriangle(a, c, d);
    b.AddTriangle(a, d, e);
    return b.Finish();
}

const std::vector<std::string_view>& PrimitiveNames() {
    static const std::vector<std::string_view> names = {"cube",    "sphere", "cylinder",
                                                        "capsule", "plane",  "quad"};
    return names;
}

bool IsPrimitiveName(std::string_view name) {
    for (std::string_view known : PrimitiveNames()) {
        if (known == name) return true;
    }
    return false;
}

MeshPtr PrimitiveMesh(std::string_view name) {
    static std::map<std::string, MeshPtr, std::less<>> cache;
    // The transparent comparator std::less<> lets the lookup use the string_view without building
    // a string.
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    MeshPtr mesh;
    if (name == "cube")
        mesh = MakeCubeMesh();
    else if (name == "sphere")
        mesh = MakeSphereMesh();
    else if (name == "cylinder")
        mesh = MakeCylinderMesh();
    else if (name == "capsule")
        mesh = MakeCapsuleMesh();
    else if (name == "plane")
        mesh = MakePlaneMesh();
    else if (name == "quad")
        mesh = MakeQuadMesh();
    else
        return nullptr;
    // Only known names reach this point, so unknown ones never fill the cache.
    cache.emplace(std::string(name), mesh);
    return mesh;
}

MeshPtr PrimitiveFarMesh(std::string_view name) {
    // All three are built on the first call, whatever the name. The sphere has 2 * 12 * 8 = 192
    // triangles against 768 for the default one.
    static const MeshPtr sphere = MakeSphereMesh(12, 8), cylinder = MakeCylinderMesh(12),
                         capsule = MakeCapsuleMesh(12, 4);
    if (name == "sphere") return sphere;
    if (name == "cylinder") return cylinder;
    if (name == "capsule") return capsule;
    return nullptr;
}

}  // namespace engine
