// The shapes models are built from.
#include "engine/graphics/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/graphics/CoarseShapes.h"
#include "engine/graphics/MeshBuilder.h"

namespace engine {

namespace {

// Corners sharper than this keep two normals (a step in a lathe profile, a box section).
const float kCreaseCos = std::cos(40.0f * math::kDeg2Rad);

// One output point of NormalRows, which Lathe turns into a ring of vertices and Sweep into one
// vertex per path point. Here v is the distance walked along the line so far, in the line's own
// units; Lathe divides it by the total, while Sweep takes its texture coordinates elsewhere.
struct Row {
    Vector2 point;
    Vector2 normal;
    float v;
};

// Outward normals per point of a 2D line (closed or open); corners sharper than the crease
// repeat their point, once per side, so each side keeps its own normal. `outward(d)` turns
// a segment's direction into its outward normal.
template <class Outward>
std::vector<Row> NormalRows(const std::vector<Vector2>& points, bool closed, Outward outward) {
    size_t n = points.size();
    auto segmentNormal = [&](size_t from, size_t to, Vector2& out) {
        Vector2 d = points[to] - points[from];
        // A segment between repeated points has no direction, so it is reported as missing. The
        // first copy of a repeated point then takes the normal before it and the second the normal
        // after it, which keeps that step sharp.
        if (glm::length(d) < 1e-6f) return false;
        out = glm::normalize(outward(d));
        return true;
    };
    std::vector<Row> rows;
    float v = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) v += glm::length(points[i] - points[i - 1]);
        Vector2 before(0.0f), after(0.0f);
        // An open line has no segment before its first point or after its last, so those take the
        // normal of their single neighbour; a closed one wraps round.
        bool hasBefore = (i > 0 || closed) && segmentNormal(i > 0 ? i - 1 : n - 1, i, before);
        bool hasAfter = (i + 1 < n || closed) && segmentNormal(i, (i + 1) % n, after);
        // The limit is about 0.766. A square's corner turns 90 degrees, giving a dot of 0 and two
        // rows; a twelve-sided circle turns 30 degrees, giving 0.866 and one averaged row.
        if (hasBefore && hasAfter && glm::dot(before, after) < kCreaseCos) {
            rows.push_back({points[i], before, v});
            rows.push_back({points[i], after, v});
        } else {
            Vector2 sum = (hasBefore ? before : Vector2(0.0f)) + (hasAfter ? after : Vector2(0.0f));
            rows.push_back(
                {points[i], glm::length(sum) > 0.0f ? glm::normalize(sum) : Vector2(0.0f), v});
        }
    }
    return rows;
}

// Adds a convex polygon facing away from `inside`.
void AddFacet(MeshBuilder& b, std::vector<Vector3> poly, const Vector3& inside) {
    Vector3 normal = glm::cross(poly[1] - poly[0], poly[2] - poly[0]);
    Vector3 centre(0.0f);
    for (const Vector3& p : poly) centre += p;
    centre /= static_cast<float>(poly.size());
    // The caller may list the corners in either direction: a normal pointing towards the inside
    // means the order must be reversed. The first three corners must not lie on one line, since
    // they alone give the normal.
    if (glm::dot(normal, centre - inside) < 0.0f) std::reverse(poly.begin(), poly.end());
    normal = math::Normalized(glm::cross(poly[1] - poly[0], poly[2] - poly[0]));
    uint32_t first = b.vertexCount();
    for (const Vector3& p : poly) b.AddVertex(p, normal, {p.x + p.z, p.y});
    // A fan from the first corner, which is why the polygon has to be convex; a quad becomes 0,1,2
    // and 0,2,3.
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) b.AddTriangle(first, first + i, first + i + 1);
}

}  // namespace

MeshPtr Lathe(const std::vector<Vector2>& profile, int segments) {
    MeshBuilder b("lathe");
    // The minimum is applied after the coarse reduction, so even a far twin keeps a closed solid
    // of three sides.
    segments = std::max(CoarseShapes::Segments(segments), 3);
    if (profile.size() < 2) return b.Finish();
    // Going up the profile, the outside is to the right: (dy, -dr).
    std::vector<Row> rows =
        NormalRows(profile, false, [](const Vector2& d) { return Vector2(d.y, -d.x); });
    // The floor avoids dividing by zero when the profile's points all coincide.
    float length = std::max(rows.back().v, 1e-3f);
    for (const Row& row : rows) {
        // The first column is repeated at the end with u of 1 instead of 0; sharing it would run
        // the texture backwards across the last quad. Eight segments therefore make nine vertices
        // a row.
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float a = u * 2.0f * math::kPi;
            float s = std::sin(a), c = std::cos(a);
            b.AddVertex({row.point.x * s, row.point.y, row.point.x * c},
                        math::Normalized({row.normal.x * s, row.normal.y, row.normal.x * c}),
                        {u, row.v / length});
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].point == rows[i + 1].point) continue;  // the two sides of a crease
        // At a pole (radius 0) one triangle of each quad has no area: it is left out.
        bool poleBelow = rows[i].point.x <= 0.0f, poleAbove = rows[i + 1].point.x <= 0.0f;
        for (int j = 0; j < segments; ++j) {
            // Here a is on the lower row and d straight above it. With eight segments the stride
            // is 9, so row 1, column 2 gives a = 11 and d = 20, and the triangles 11,12,21 and
            // 11,21,20. They face outward where the profile rises and towards the axis where it
            // descends, in step with the normals.
            uint32_t a = static_cast<uint32_t>(i) * stride + j, d = a + stride;
            if (!poleBelow) b.AddTriangle(a, a + 1, d + 1);
            if (!poleAbove) b.AddTriangle(a, d + 1, d);
        }
    }
    return b.Finish();
}

MeshPtr Sweep(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
              const std::vector<float>& scales, bool capped) {
    MeshBuilder b("sweep");
    if (path.size() < 2 || section.size() < 3) return b.Finish();
    // Counter-clockwise in (right, up), the outside of an edge is (dy, -dx).
    std::vector<Row> ring =
        NormalRows(section, true, [](const Vector2& d) { return Vector2(d.y, -d.x); });
    // If the first corner is creased, its front row carries the normal of the edge arriving from
    // the last point, which is the one the closing quad needs. A square gives eight rows, nine
    // with this copy.
    ring.push_back(ring.front());  // the seam closes the loop
    struct Frame {
        Vector3 origin, right, up, forward;
        float scale;
    };
    std::vector<Frame> frames;
    for (size_t j = 0; j < path.size(); ++j) {
        // An inner point looks from its previous to its next neighbour, so the section stands
        // midway between the two directions at a bend; the end points use their single segment.
        Vector3 forward =
            math::Normalized(path[std::min(j + 1, path.size() - 1)] - path[j > 0 ? j - 1 : 0]);
        // Within about 8 degrees of vertical the cross product with up shrinks towards zero, so +Z
        // takes over as the reference.
        Vector3 reference = std::abs(forward.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : math::kUp;
        Vector3 right = math::Normalized(glm::cross(reference, forward));
        // Already of unit length, because forward and right are perpendicular unit vectors.
        Vector3 up = glm::cross(forward, right);
        frames.push_back({path[j], right, up, forward, j < scales.size() ? scales[j] : 1.0f});
    }
    auto place = [](const Frame& f, const Vector2& p) {
        return f.origin + (f.right * p.x + f.up * p.y) * f.scale;
    };
    float along = 0.0f;
    for (size_t j = 0; j < frames.size(); ++j) {
        // Measured along the path without scaling to 0..1, so a texture repeats by length and a
        // longer bar does not stretch it.
        if (j > 0) along += math::Distance(path[j], path[j - 1]);
        for (size_t k = 0; k < ring.size(); ++k) {
            const Row& r = ring[k];
            Vector3 n = math::Normalized(frames[j].right * r.normal.x + frames[j].up * r.normal.y);
            b.AddVertex(place(frames[j], r.point), n, {static_cast<float>(k) / ring.size(), along});
        }
    }
    uint32_t stride = static_cast<uint32_t>(ring.size());
    for (uint32_t j = 0; j + 1 < frames.size(); ++j) {
        for (uint32_t k = 0; k + 1 < stride; ++k) {
            // The two rows of a crease share a point, and a quad between them would have no width.
            if (ring[k].point == ring[k + 1].point) continue;
            uint32_t a = j * stride + k, d = a + stride;
            b.AddTriangle(a, a + 1, d + 1);
            b.AddTriangle(a, d + 1, d);
        }
    }
    if (capped) {
        for (bool end : {false, true}) {
            const Frame& f = end ? frames.back() : frames.front();
            std::vector<Vector3> poly;
            // Caps get vertices of their own with a flat normal, so the rim stays sharp. They are
            // fanned by AddFacet, so a capped section must be convex.
            for (const Vector2& p : section) poly.push_back(place(f, p));
            // A point one unit into the sweep from the cap: ahead of the first frame, behind the
            // last. It makes both caps face away from the body.
            Vector3 inside = f.origin - f.forward * (end ? 1.0f : -1.0f);
            AddFacet(b, poly, inside);
        }
    }
    return b.Finish();
}

MeshPtr Extrude(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
                bool capped) {
    return Sweep(section, path, {}, capped);
}

MeshPtr BevelledBox(const Vector3& size, float bevel) {
    MeshBuilder b("bevelled box");
    Vector3 h = size * 0.5f;
    // The bevel stays below half the shortest side so that no face shrinks to nothing: a box of 2
    // by 1 by 0.2 allows at most 0.099.
    float e = math::Clamp(CoarseShapes::Bevel(bevel), 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    // Each corner is cut into three points, one on each of the faces that meet there.
    auto on = [&](int axis, int sx, int sy, int sz) {
        Vector3 s(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
        // Pulled in by the bevel on all axes, then put back out to the face on one. For a cube of
        // side 2 and a bevel of 0.1, the corner (1, 1, 1) on axis 0 becomes (1, 0.9, 0.9).
        Vector3 p = s * (h - Vector3(e));
        p[axis] = s[axis] * h[axis];
        return p;
    };
    Vector3 inside(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (int s : {-1, 1}) {
            std::vector<Vector3> face;
            // The signs go round the square in order; a row-by-row order would make the polygon
            // cross itself.
            for (auto [u, w] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                int sign[3];
                sign[axis] = s, sign[a1] = u, sign[a2] = w;
                face.push_back(on(axis, sign[0], sign[1], sign[2]));
            }
            AddFacet(b, face, inside);
        }
    }
    // Without a bevel the three points of a corner coincide, so chamfers and corner triangles
    // would have no area.
    if (e <= 0.0f) return b.Finish();
    // The chamfers along the twelve edges and the triangles at the eight corners.
    for (int axis = 0; axis < 3; ++axis) {
        int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (int u : {-1, 1}) {
            for (int w : {-1, 1}) {
                int lo[3], hi[3];
                // The edge runs along `axis` from lo to hi, between the faces of a1 and a2. Going
                // out along one face and back along the other keeps the quad uncrossed.
                lo[axis] = -1, hi[axis] = 1;
                lo[a1] = hi[a1] = u;
                lo[a2] = hi[a2] = w;
                AddFacet(b,
                         {on(a1, lo[0], lo[1], lo[2]), on(a1, hi[0], hi[1], hi[2]),
                          on(a2, hi[0], hi[1], hi[2]), on(a2, lo[0], lo[1], lo[2])},
                         inside);
            }
        }
    }
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            for (int sz : {-1, 1}) {
                AddFacet(b, {on(0, sx, sy, sz), on(1, sx, sy, sz), on(2, sx, sy, sz)}, inside);
            }
        }
    }
    return b.Finish();
}

std::vector<Vector2> CircleSection(float radius, int sides) {
    std::vector<Vector2> points;
    sides = std::max(CoarseShapes::Segments(sides), 3);
    // The first point is not repeated at the end, since Sweep closes the section itself.
    for (int i = 0; i < sides; ++i) {
        float a = static_cast<float>(i) / sides * 2.0f * math::kPi;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Works in two passes: gather the face normals of each vertex, then blend them among vertices at
// the same place. Faces that share an index are merged in the first pass whatever their angle, so
// an edge can stay crisp only where its vertices are duplicated.
void SmoothNormals(Mesh& mesh, float creaseDegrees) {
    size_t count = mesh.vertices.size();
    std::vector<Vector3> own(count, Vector3(0.0f));  // the faces that use the vertex itself
    std::vector<Vector3> faces;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        // Left unnormalised: its length is twice the triangle's area, so large faces weigh more
        // than slivers in the sums.
        Vector3 n =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        own[a] += n, own[b] += n, own[c] += n;
    }
    // Vertices at the same place (to a tenth of a millimetre) share their faces.
    std::map<std::tuple<long, long, long>, std::vector<uint32_t>> places;
    for (uint32_t i = 0; i < count; ++i) {
        const Vector3& p = mesh.vertices[i];
        places[{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}]
            .push_back(i);
    }
    float crease = std::cos(creaseDegrees * math::kDeg2Rad);
    std::vector<Vector3> normals(count, Vector3(0.0f));
    for (const auto& [place, group] : places) {
        for (uint32_t i : group) {
            Vector3 mine = math::Normalized(own[i]);
            Vector3 sum(0.0f);
            for (uint32_t j : group) {
                // The small allowance lets equal normals match despite rounding, even with a
                // crease angle of 0.
                if (glm::dot(mine, math::Normalized(own[j])) >= crease - 1e-4f) sum += own[j];
            }
            // Points that only slivers touch (a lathe's pole) keep the normal they had.
            bool none = glm::length(sum) <= 0.0f;
            normals[i] = none && i < mesh.normals.size() ? mesh.normals[i] : math::Normalized(sum);
            if (glm::length(normals[i]) <= 0.0f) normals[i] = math::kUp;
        }
    }
    // Replaced after the loop because the fallback above still reads the old normals.
    mesh.normals = std::move(normals);
    ++mesh.version;
}

// The projection is chosen from the normals, so they must be final before this is called.
void ProjectUvs(Mesh& mesh, float metresPerTile) {
    float scale = 1.0f / std::max(metresPerTile, 1e-3f);
    mesh.uvs.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        // A vertex without a normal counts as facing up and is projected from above.
        Vector3 n = i < mesh.normals.size() ? glm::abs(mesh.normals[i]) : Vector3(0.0f, 1.0f, 0.0f);
        // Sides read along the length (z) and up; ends across and up; tops across and along.
        Vector2 uv = n.x >= n.y && n.x >= n.z ? Vector2(p.z, p.y)
                     : n.z >= n.y             ? Vector2(p.x, p.y)
                                              : Vector2(p.x, p.z);
        // With 2 metres per tile, the point (3, 1, 4) on a side facing x reads (4, 1) and gets (2,
        // 0.5).
        mesh.uvs[i] = uv * scale;
    }
    ++mesh.version;
}

}  // namespace engine
