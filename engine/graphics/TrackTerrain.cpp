// The ground a line runs through.
#include "engine/graphics/TrackTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrackRibbon.h"
#include "engine/graphics/ValueNoise.h"

namespace engine {

// Shapes hills around a railway line and cuts them into chunk meshes on child objects.
// LateUpdate() watches the ribbons under `track` and calls Build(), which gathers their points in
// world space, lets ComputeHeights() fill a shared grid of heights and track distances, and then
// makes the chunk meshes from it. The grid has to be filled first, because the mesh builders and
// NearTrack() read it. It holds world heights, row by row, and AddVertex() turns them into local
// ones.
IRONWAY_COMPONENT(TrackTerrain) {
    r.field("track", &TrackTerrain::track);
    r.field("flatAround", &TrackTerrain::flatAround);
    r.field("size", &TrackTerrain::size);
    r.field("cellSize", &TrackTerrain::cellSize);
    r.field("chunkCells", &TrackTerrain::chunkCells);
    r.field("hillHeight", &TrackTerrain::hillHeight);
    r.field("hillFrequency", &TrackTerrain::hillFrequency);
    r.field("seed", &TrackTerrain::seed);
    r.field("baseHeight", &TrackTerrain::baseHeight);
    r.field("bedHalfWidth", &TrackTerrain::bedHalfWidth);
    r.field("cutSlope", &TrackTerrain::cutSlope);
    r.field("fillSlope", &TrackTerrain::fillSlope);
    r.field("flatRadius", &TrackTerrain::flatRadius);
    r.field("edgeFade", &TrackTerrain::edgeFade);
    r.field("material", &TrackTerrain::material);
    r.method("Build", &TrackTerrain::Build);
}

namespace {

const Color kGrass{0.36f, 0.52f, 0.25f, 1.0f};
const Color kDryGrass{0.5f, 0.52f, 0.3f, 1.0f};
const Color kRock{0.47f, 0.43f, 0.38f, 1.0f};
const Color kBed{0.42f, 0.38f, 0.33f, 1.0f};

// Goes down through all depths but leaves out `root` itself, so a place needs children to keep
// level ground.
void CollectDescendants(const Transform& root, std::vector<Vector3>& out) {
    for (const Transform* child : root.children()) {
        out.push_back(child->position());
        CollectDescendants(*child, out);
    }
}

// The places that keep level ground, sorted into square buckets, so that a vertex looks only
// at those whose level ground or slopes could reach its hills; there are hundreds of them
// and tens of thousands of vertices.
class SpotBuckets {
public:
    // Keeps a reference to `spots`, so that list has to outlive the buckets. `x0` and `z0` are the
    // map's low corner in world space.
    SpotBuckets(const std::vector<Vector3>& spots, float x0, float z0, Vector2 size,
                float flatRadius, float gentlestSlope)
        : mAll(spots), mX0(x0), mZ0(z0), mFlatRadius(flatRadius), mSlope(gentlestSlope) {
        mColumns = std::max(static_cast<int>(std::ceil(size.x / kBucket)), 1);
        mRows = std::max(static_cast<int>(std::ceil(size.y / kBucket)), 1);
        mBuckets.resize(static_cast<size_t>(mColumns) * mRows);
        for (const Vector3& s : spots) mBuckets[Column(s.x) + Row(s.z) * mColumns].push_back(s);
    }

    // How far a spot can be and still hold the ground off hills of this height; without
    // slopes that rise every spot is in reach. The last metre is room for rounding.
    float Reach(float hills) const {
        // A spot farther off than this allows a rise or fall greater than `hills` anyway, so
        // leaving it out changes nothing. With hills of 22 m, a slope of 0.55 and a flat radius of
        // 24 m, the reach is 24 + 40 + 1 = 65 m.
        if (!(mSlope > 0.0f) || !std::isfinite(hills)) return kEverywhere;
        return std::max(mFlatRadius, 0.0f) + std::abs(hills) / mSlope + 1.0f;
    }

    // Calls `visit` for every spot within `reach` of (x, z) along both axes, and maybe more.
    template <typename Visit>
    void ForEachNear(float x, float z, float reach, Visit&& visit) const {
        if (!(reach < kEverywhere)) {
            for (const Vector3& s : mAll) visit(s);
            return;
        }
        // Row() and Column() clamp here just as they did when the spots were sorted in, so a spot
        // beyond the map's edge is still found in its edge bucket.
        for (int r = Row(z - reach); r <= Row(z + reach); ++r) {
            for (int c = Column(x - reach); c <= Column(x + reach); ++c) {
                for (const Vector3& s : mBuckets[c + r * mColumns]) visit(s);
            }
        }
    }

private:
    static constexpr float kBucket = 64.0f;
    static constexpr float kEverywhere = 1e30f;

    // Spots off the map, or not finite, fall into the edge buckets.
    int Column(float x) const { return Index((x - mX0) / kBucket, mColumns); }
    int Row(float z) const { return Index((z - mZ0) / kBucket, mRows); }
    static int Index(float at, int count) {
        // The negated test also sends NaN to bucket 0, since converting NaN to int is undefined.
        if (!(at > 0.0f)) return 0;
        return at >= static_cast<float>(count) ? count - 1 : static_cast<int>(at);
    }

    const std::vector<Vector3>& mAll;
    float mX0, mZ0, mFlatRadius, mSlope;
    int mColumns = 1, mRows = 1;
    std::vector<std::vector<Vector3>> mBuckets;
};

}  // namespace

std::vector<Vector3> TrackTerrain::TrackPoints() const {
    std::vector<Vector3> points;
    if (!track) return points;
    for (TrackRibbon* ribbon : track->gameObject().GetComponentsInChildren<TrackRibbon>(true)) {
        for (const Vector3& p : ribbon->centreLine())
            points.push_back(ribbon->transform().TransformPoint(p));
    }
    return points;
}

void TrackTerrain::LateUpdate() {
    // Ribbons lay themselves when their splines are ready, which may take a few frames.
    size_t count = 0;
    // Has to add up the same points as TrackPoints(), because Build() stores that list's size; if
    // the two differed, the ground would be built again on each frame.
    if (track) {
        for (TrackRibbon* ribbon : track->gameObject().GetComponentsInChildren<TrackRibbon>(true)) {
            count += ribbon->centreLine().size();
        }
    }
    if (!mBuilt || count != mTrackPointCount) Build();
    // Turns itself off on the 61st call, after the last comparison; Build() can still be called
    // directly.
    if (++mFrames > 60) SetEnabled(false);
}

void TrackTerrain::Build() {
    std::vector<Vector3> points = TrackPoints();
    mTrackPointCount = points.size();
    ComputeHeights(points);
    // One child per chunk, reused when the ground is built again.
    int step = std::max(chunkCells, 2);
    std::vector<MeshPtr> chunks;
    int index = 0;
    // Each chunk starts on the row or column where the one before it ended, so neighbours share
    // border positions. The default 301 by 201 vertices with 25 cells a side make 12 by 8 chunks.
    for (int r0 = 0; r0 + 1 < mRows; r0 += step) {
        for (int c0 = 0; c0 + 1 < mColumns; c0 += step, ++index) {
            int c1 = std::min(c0 + step, mColumns - 1), r1 = std::min(r0 + step, mRows - 1);
            MeshPtr mesh = ChunkMesh(c0, r0, c1, r1);
            std::string name = "Chunk" + std::to_string(index);
            Transform* child = transform().Find(name);
            GameObject* object =
                child ? &child->gameObject() : world().CreateGameObject(name, &transform());
            MeshFilter* filter = object->GetComponent<MeshFilter>();
            if (!filter) filter = object->AddComponent<MeshFilter>();
            filter->SetMesh(mesh);
            bool nearTrack = NearTrack(c0, r0, c1, r1);
            // One of the two coarse meshes is made and the other setter gets null, because a
            // reused child's chunk may have come near the track or left it since the last build.
            filter->SetCoarseMesh(nearTrack ? nullptr : ChunkMesh(c0, r0, c1, r1, 2));
            filter->SetTrackSideCoarseMesh(nearTrack ? TrackSideMesh(c0, r0, c1, r1) : nullptr);
            MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
            if (!renderer) renderer = object->AddComponent<MeshRenderer>();
            renderer->material = material;
            chunks.push_back(std::move(mesh));
        }
    }
    mChunks = std::move(chunks);
    mBuilt = true;
    ++mBuildCount;
}

void TrackTerrain::ComputeHeights(const std::vector<Vector3>& trackPoints) {
    float cell = std::max(cellSize, 0.5f);
    // A huge map would stall the load: 1025 vertices a side is plenty.
    mColumns = std::clamp(static_cast<int>(std::ceil(size.x / cell)) + 1, 2, 1025);
    mRows = std::clamp(static_cast<int>(std::ceil(size.y / cell)) + 1, 2, 1025);
    size_t count = static_cast<size_t>(mColumns) * mRows;
    Vector3 origin = transform().position();
    float x0 = origin.x - size.x * 0.5f, z0 = origin.z - size.y * 0.5f;
    const float far = 1e9f;
    // Vertices that no track point reaches keep this huge distance, which leaves the hills
    // unlimited there as long as the slopes are above zero.
    mTrackDistance.assign(count, far);
    // Nearest track point within reach of the slopes, stamped around each point.
    float reach = bedHalfWidth + hillHeight / std::max(std::min(cutSlope, fillSlope), 0.05f);
    // With the defaults the reach is 8 + 40 / 0.55, about 80.7 m, so the radius is 9 cells of 10
    // m. At that distance even the gentler slope has room for the full hillHeight. The floor of
    // 0.05 keeps the division finite.
    int radius = static_cast<int>(std::ceil(reach / cell));
    for (const Vector3& p : trackPoints) {
        int pc = static_cast<int>(std::lround((p.x - x0) / cell));
        int pr = static_cast<int>(std::lround((p.z - z0) / cell));
        for (int r = std::max(pr - radius, 0); r <= std::min(pr + radius, mRows - 1); ++r) {
            for (int c = std::max(pc - radius, 0); c <= std::min(pc + radius, mColumns - 1); ++c) {
                float dx = x0 + c * cell - p.x, dz = z0 + r * cell - p.z;
                float& d = mTrackDistance[static_cast<size_t>(r) * mColumns + c];
                d = std::min(d, std::sqrt(dx * dx + dz * dz));
            }
        }
    }
    std::vector<Vector3> spots;
    for (const Ref<Transform>& root : flatAround) {
        if (root) CollectDescendants(*root, spots);
    }
    mHeights.resize(count);
    // Takes the gentler slope because its reach is the longer one; with the steeper, a spot that
    // still limits the ground could be missed.
    const SpotBuckets spotBuckets(spots, x0, z0, size, flatRadius, std::min(cutSlope, fillSlope));
    uint32_t noiseSeed = static_cast<uint32_t>(seed);
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mColumns; ++c) {
            float x = x0 + c * cell, z = z0 + r * cell;
            // Noise of 0.42 leaves the ground at baseHeight, and 0.72 lifts it by 40 * 0.30 = 12
            // m.
            float hills =
                hillHeight *
                (ValueNoise::Fractal(x * hillFrequency, z * hillFrequency, 4, noiseSeed) - 0.42f);
            float edge = std::min({x - x0, x0 + size.x - x, z - z0, z0 + size.y - z});
            // The factor is 0 on the map's edge, and 125 m in, with a fade of 250 m, the hills
            // have half their height.
            hills *= math::Clamp01(edge / std::max(edgeFade, 1.0f));
            float lower = -far, upper = far;
            // Narrows the band the hills may fill: zero within `flat`, then widening with
            // distance. At 28 m from the track with a bed of 8 m, `beyond` is 20, so the ground
            // stays between -11 m and +16 m, and a 20 m hill is cut to 16. While the slopes are
            // not negative, lower <= 0 <= upper holds after both calls, which std::clamp needs.
            auto keepNear = [&](float distance, float flat) {
                float beyond = std::max(distance - flat, 0.0f);
                upper = std::min(upper, beyond * cutSlope);
                lower = std::max(lower, -beyond * fillSlope);
            };
            keepNear(mTrackDistance[static_cast<size_t>(r) * mColumns + c], bedHalfWidth);
            float nearestSpot = far;
            spotBuckets.ForEachNear(x, z, spotBuckets.Reach(hills), [&](const Vector3& s) {
                nearestSpot = std::min(nearestSpot, std::hypot(s.x - x, s.z - z));
            });
            keepNear(nearestSpot, flatRadius);
            mHeights[static_cast<size_t>(r) * mColumns + c] =
                baseHeight + std::clamp(hills, lower, upper);
        }
    }
}

// The reach must match the one in ComputeHeights(), so that a chunk counts as near wherever the
// track may have shaped a slope. The last row and column are tested too, so chunks sharing a
// border vertex in reach both count.
bool TrackTerrain::NearTrack(int c0, int r0, int c1, int r1) const {
    // The sides of a cutting or an embankment run out some tens of metres from the bed.
    float reach = bedHalfWidth + hillHeight / std::max(std::min(cutSlope, fillSlope), 0.05f);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (mTrackDistance[static_cast<size_t>(r) * mColumns + c] < reach) return true;
        }
    }
    return false;
}

uint32_t TrackTerrain::AddVertex(Mesh& mesh, int c, int r) const {
    float cell = std::max(cellSize, 0.5f);
    float lx0 = -size.x * 0.5f, lz0 = -size.y * 0.5f;
    auto height = [&](int hc, int hr) {
        hc = std::clamp(hc, 0, mColumns - 1), hr = std::clamp(hr, 0, mRows - 1);
        return mHeights[static_cast<size_t>(hr) * mColumns + hc] - transform().position().y;
    };
    Vector3 origin = transform().position();
    Vector3 p(lx0 + c * cell, height(c, r), lz0 + r * cell);
    // The slope comes from the full grid's neighbours whatever the mesh's stride, so a vertex has
    // the same normal in fine and coarse meshes and on both sides of a chunk border. Ground rising
    // 4 m over 20 m along X gives (-4, 20, 0) before normalizing.
    Vector3 n = math::Normalized(
        {height(c - 1, r) - height(c + 1, r), 2.0f * cell, height(c, r - 1) - height(c, r + 1)});
    mesh.vertices.push_back(p);
    mesh.normals.push_back(n);
    float wx = origin.x + p.x, wz = origin.z + p.z;
    mesh.uvs.push_back({wx / 8.0f, wz / 8.0f});
    // Grass, drier on the tops, rock on steep sides, bare earth along the bed.
    float dry = ValueNoise::Sample(wx * 0.02f, wz * 0.02f, 77);
    Color colour = kGrass + (kDryGrass - kGrass) * math::Clamp01(dry * 1.4f - 0.4f + p.y * 0.01f);
    // Rock begins where n.y falls below 0.86, about 31 degrees, and is complete near 0.69, about
    // 46 degrees.
    float steep = math::Clamp01((0.86f - n.y) * 6.0f);
    colour = colour + (kRock - colour) * steep;
    float bed = mTrackDistance[static_cast<size_t>(r) * mColumns + c];
    // Blended last so that earth covers rock: full up to 5 m from the track with the default bed,
    // gone at 8 m.
    colour = colour + (kBed - colour) * math::Clamp01((bedHalfWidth - bed) / 3.0f);
    mesh.colors.push_back(colour);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void TrackTerrain::HangSkirt(Mesh& mesh, const std::vector<uint32_t>& edge, Vector3 outward) const {
    // Deeper than the most a skipped vertex can stand off the coarse surface.
    float drop = std::max(hillHeight * 0.25f, 2.0f * std::max(cellSize, 0.5f));
    // With the defaults the drop is the larger of 10 m and 20 m, so 20 m.
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        uint32_t top0 = edge[i], top1 = edge[i + 1];
        uint32_t low0 = static_cast<uint32_t>(mesh.vertices.size());
        for (uint32_t top : {top0, top1}) {
            mesh.vertices.push_back(mesh.vertices[top] - Vector3(0.0f, drop, 0.0f));
            mesh.normals.push_back(mesh.normals[top]);
            mesh.uvs.push_back(mesh.uvs[top]);
            mesh.colors.push_back(mesh.colors[top]);
        }
        uint32_t low1 = low0 + 1;
        // This is the way the triangle top0, top1, low0 faces. Testing it against `outward` lets
        // callers list an edge in either direction: an edge running along +X gives -Z, which is
        // right for a chunk's first row and gets reversed for its last.
        Vector3 n = glm::cross(mesh.vertices[top1] - mesh.vertices[top0],
                               mesh.vertices[low0] - mesh.vertices[top0]);
        // Wound to face out of the chunk, the side a gap is seen from.
        if (glm::dot(n, outward) >= 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {top0, top1, low0, top1, low1, low0});
        } else {
            mesh.indices.insert(mesh.indices.end(), {top0, low0, top1, top1, low0, low1});
        }
    }
}

MeshPtr TrackTerrain::ChunkMesh(int c0, int r0, int c1, int r1, int stride) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = stride > 1 ? "terrain chunk, coarse" : "terrain chunk";
    // With a stride of 0 the loop in Steps() would never end.
    stride = std::max(stride, 1);
    std::vector<int> columns = Steps(c0, c1, stride), rows = Steps(r0, r1, stride);
    for (int r : rows) {
        for (int c : columns) AddVertex(*mesh, c, r);
    }
    uint32_t width = static_cast<uint32_t>(columns.size());
    uint32_t depth = static_cast<uint32_t>(rows.size());
    for (uint32_t r = 0; r + 1 < depth; ++r) {
        for (uint32_t c = 0; c + 1 < width; ++c) {
            // a and b lie on row r, d and e on the next. The order a, d, e makes the triangle face
            // up, and both triangles share the diagonal a to e.
            uint32_t a = r * width + c, b = a + 1, d = a + width, e = d + 1;
            mesh->indices.insert(mesh->indices.end(), {a, d, e, a, e, b});
        }
    }
    if (stride > 1) {
        // Vertices were added row by row, so neighbours along a row are 1 apart and along a column
        // `width` apart. Skirts append their vertices, which leaves these numbers valid for the
        // next skirt.
        auto line = [](uint32_t first, uint32_t step, uint32_t count) {
            std::vector<uint32_t> at;
            for (uint32_t i = 0; i < count; ++i) at.push_back(first + i * step);
            return at;
        };
        HangSkirt(*mesh, line(0, 1, width), {0.0f, 0.0f, -1.0f});
        HangSkirt(*mesh, line((depth - 1) * width, 1, width), {0.0f, 0.0f, 1.0f});
        HangSkirt(*mesh, line(0, width, depth), {-1.0f, 0.0f, 0.0f});
        HangSkirt(*mesh, line(width - 1, width, depth), {1.0f, 0.0f, 0.0f});
    }
    ++mesh->version;
    return mesh;
}

std::vector<int> TrackTerrain::Steps(int from, int to, int stride) {
    std::vector<int> at;
    for (int i = from; i < to; i += stride) at.push_back(i);
    at.push_back(to);
    return at;
}

MeshPtr TrackTerrain::TrackSideMesh(int c0, int r0, int c1, int r1) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "terrain chunk, coarse beside the track";
    std::vector<int> columns = Steps(c0, c1, 2), rows = Steps(r0, r1, 2);
    int blockColumns = static_cast<int>(columns.size()) - 1;
    int blockRows = static_cast<int>(rows.size()) - 1;
    // A block of two by two cells keeps all its vertices when one of them is within a cell of
    // the bed: the bed and the foot of its slopes then lie exactly where the fine ground has
    // them, and only ground well off the line loses detail.
    float strip = bedHalfWidth + std::max(cellSize, 0.5f);
    std::vector<char> fine(static_cast<size_t>(blockColumns) * blockRows, 0);
    for (int br = 0; br < blockRows; ++br) {
        for (int bc = 0; bc < blockColumns; ++bc) {
            bool near = false;
            // Includes the block's border vertices, so blocks that share a vertex near the bed are
            // all fine. The default limit is 8 + 10 = 18 m.
            for (int r = rows[br]; r <= rows[br + 1] && !near; ++r) {
                for (int c = columns[bc]; c <= columns[bc + 1] && !near; ++c) {
                    near = mTrackDistance[static_cast<size_t>(r) * mColumns + c] < strip;
                }
            }
            fine[static_cast<size_t>(br) * blockColumns + bc] = near;
        }
    }
    auto isFine = [&](int bc, int br) {
        // Blocks outside the chunk count as coarse; the seam to them is left to the skirts.
        if (bc < 0 || br < 0 || bc >= blockColumns || br >= blockRows) return false;
        return fine[static_cast<size_t>(br) * blockColumns + bc] != 0;
    };
    // Each grid vertex once, shared by every block that uses it, so neighbours meet exactly.
    int width = c1 - c0 + 1;
    std::vector<int64_t> index(static_cast<size_t>(width) * (r1 - r0 + 1), -1);
    // Makes a vertex when it is first asked for and returns the same number from then on. Grid
    // places that no triangle uses stay at -1, which the skirts below depend on.
    auto vertex = [&](int c, int r) {
        int64_t& at = index[static_cast<size_t>(r - r0) * width + (c - c0)];
        if (at < 0) at = AddVertex(*mesh, c, r);
        return static_cast<uint32_t>(at);
    };
    auto cellPair = [&](int c, int r) {
        uint32_t a = vertex(c, r), b = vertex(c + 1, r), d = vertex(c, r + 1),
                 e = vertex(c + 1, r + 1);
        mesh->indices.insert(mesh->indices.end(), {a, d, e, a, e, b});
    };
    for (int br = 0; br < blockRows; ++br) {
        for (int bc = 0; bc < blockColumns; ++bc) {
            int ca = columns[bc], cb = columns[bc + 1], ra = rows[br], rb = rows[br + 1];
            if (isFine(bc, br)) {
                for (int r = ra; r < rb; ++r) {
                    for (int c = ca; c < cb; ++c) cellPair(c, r);
                }
                continue;
            }
            // A coarse block takes in the middle of each side a fine neighbour shares with
            // it (no T-junction, so no crack), going round it in the cells' own winding.
            int cm = (ca + cb) / 2, rm = (ra + rb) / 2;
            // A block at the chunk's end may be one cell wide or tall and then has no grid vertex
            // halfway along that direction.
            bool wide = cb - ca == 2, tall = rb - ra == 2;
            std::vector<uint32_t> ring{vertex(ca, ra)};
            int fanFrom = -1;
            auto middle = [&](bool share, int c, int r) {
                if (!share) return;
                if (fanFrom < 0) fanFrom = static_cast<int>(ring.size());
                ring.push_back(vertex(c, r));
            };
            middle(tall && isFine(bc - 1, br), ca, rm);
            ring.push_back(vertex(ca, rb));
            middle(wide && isFine(bc, br + 1), cm, rb);
            ring.push_back(vertex(cb, rb));
            middle(tall && isFine(bc + 1, br), cb, rm);
            ring.push_back(vertex(cb, ra));
            middle(wide && isFine(bc, br - 1), cm, ra);
            if (ring.size() == 4) {
                mesh->indices.insert(mesh->indices.end(),
                                     {ring[0], ring[1], ring[2], ring[0], ring[2], ring[3]});
                continue;
            }
            // A fan from the block's middle when it has one, else from a side's middle
            // (whose own side's ends are its neighbours in the ring, so no sliver is flat).
            size_t n = ring.size();
            if (wide && tall) {
                uint32_t centre = vertex(cm, rm);
                // One triangle per ring edge, so one fine neighbour gives five; the modulo closes
                // the ring.
                for (size_t i = 0; i < n; ++i) {
                    mesh->indices.insert(mesh->indices.end(), {centre, ring[i], ring[(i + 1) % n]});
                }
            } else {
                // A ring longer than four means middle() has added a vertex, so fanFrom is set.
                // With five entries and the middle at place 2, the triangles are 2-3-4, 2-4-0 and
                // 2-0-1.
                size_t f = static_cast<size_t>(fanFrom);
                for (size_t k = 1; k + 1 < n; ++k) {
                    mesh->indices.insert(mesh->indices.end(),
                                         {ring[f], ring[(f + k) % n], ring[(f + k + 1) % n]});
                }
            }
        }
    }
    // The chunk's sides, every vertex on them in order, with skirts where a neighbour chunk
    // drawn finer meets the skipped ones.
    auto side = [&](bool alongRow, int fixed, int from, int to) {
        std::vector<uint32_t> at;
        for (int i = from; i <= to; ++i) {
            int c = alongRow ? i : fixed, r = alongRow ? fixed : i;
            // Reads what vertex() has left in `index`, so this has to run after all blocks are
            // done. Skipped places are passed over, and the skirt spans them in a straight line as
            // the coarse surface does.
            int64_t v = index[static_cast<size_t>(r - r0) * width + (c - c0)];
            if (v >= 0) at.push_back(static_cast<uint32_t>(v));
        }
        return at;
    };
    HangSkirt(*mesh, side(true, r0, c0, c1), {0.0f, 0.0f, -1.0f});
    HangSkirt(*mesh, side(true, r1, c0, c1), {0.0f, 0.0f, 1.0f});
    HangSkirt(*mesh, side(false, c0, r0, r1), {-1.0f, 0.0f, 0.0f});
    HangSkirt(*mesh, side(false, c1, r0, r1), {1.0f, 0.0f, 0.0f});
    ++mesh->version;
    return mesh;
}

// Returns the value of the nearest grid vertex without blending, so near the track it can be about
// 7 m off with 10 m cells. It works from the present size, cellSize and position, as HeightAt()
// does, so these must still be what they were at the last build.
float TrackTerrain::TrackDistanceAt(float x, float z) const {
    if (mTrackDistance.empty()) return 1e9f;
    float cell = std::max(cellSize, 0.5f);
    Vector3 origin = transform().position();
    int c = static_cast<int>(std::lround((x - (origin.x - size.x * 0.5f)) / cell));
    int r = static_cast<int>(std::lround((z - (origin.z - size.y * 0.5f)) / cell));
    if (c < 0 || r < 0 || c >= mColumns || r >= mRows) return 1e9f;
    return mTrackDistance[static_cast<size_t>(r) * mColumns + c];
}

// Blends the four grid heights around the point, first along X, then along Z. Points off the map
// take the height at its border.
float TrackTerrain::HeightAt(float x, float z) const {
    if (mHeights.empty()) return baseHeight;
    float cell = std::max(cellSize, 0.5f);
    Vector3 origin = transform().position();
    float fc = (x - (origin.x - size.x * 0.5f)) / cell,
          fr = (z - (origin.z - size.y * 0.5f)) / cell;
    fc = math::Clamp(fc, 0.0f, static_cast<float>(mColumns - 1));
    fr = math::Clamp(fr, 0.0f, static_cast<float>(mRows - 1));
    // Stops one short of the last vertex so that c + 1 and r + 1 exist: at the far border of 301
    // columns fc is 300, giving c = 299 and tx = 1.
    int c = std::min(static_cast<int>(fc), mColumns - 2),
        r = std::min(static_cast<int>(fr), mRows - 2);
    float tx = fc - c, tz = fr - r;
    auto at = [&](int cc, int rr) { return mHeights[static_cast<size_t>(rr) * mColumns + cc]; };
    float top = at(c, r) + (at(c + 1, r) - at(c, r)) * tx;
    float bottom = at(c, r + 1) + (at(c + 1, r + 1) - at(c, r + 1)) * tx;
    return top + (bottom - top) * tz;
}

}  // namespace engine
