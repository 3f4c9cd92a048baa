// The components that dress a level: the ground along the track, the scattered scenery, the
// turning wheels and rods, the chimney's smoke, day and night, the camera's clearance, and
// the render quality levels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/graphics/CameraClearance.h"
#include "engine/graphics/CrankRod.h"
#include "engine/graphics/DayNight.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/PrimitiveMeshes.h"
#include "engine/graphics/RenderQuality.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SceneryScatter.h"
#include "engine/graphics/SmokePlume.h"
#include "engine/graphics/TrackRibbon.h"
#include "engine/graphics/TrackTerrain.h"
#include "engine/graphics/WheelTurner.h"
#include "engine/harness/ScenarioCommands.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A straight line along Z through the origin, 600 m long, its ground and a flat spot.
struct Country {
    TestWorld w;
    TrackTerrain* terrain;
    // Parent of the flat places. The terrain is given this transform, so a test adds a place by
    // creating a child here and calling Build again.
    GameObject* spots;

    Country() {
        // Preferences live in memory for the length of a test, so it neither reads nor changes
        // saved settings. The destructor closes them again.
        PlayerPrefs::OpenInMemory();
        GameObject* track = w.Create("Track");
        std::vector<Vector3> points, tangents;
        // Points every 2 m from -300 to 300, 301 in all. The steps are exact in floating point, so
        // the last point is not lost to rounding.
        for (float z = -300.0f; z <= 300.0f; z += 2.0f) {
            points.push_back({0.0f, 0.6f, z});
            tangents.push_back(math::kForward);
        }
        // The line has to be laid before the ground is built at the end of this constructor,
        // because the ground shapes its bed and slopes around it.
        w.CreateWith<TrackRibbon>("Line", track)->Build(points, tangents);
        spots = w.Create("Spots");
        w.Create("Spot", spots)->transform().SetPosition({120.0f, 0.0f, 60.0f});
        terrain = w.CreateWith<TrackTerrain>("Ground");
        terrain->track = &track->transform();
        terrain->flatAround = {&spots->transform()};
        // The map reaches from -300 to 300 on both axes. All these settings must be in place
        // before Build, which uses them to form the ground.
        terrain->size = {600.0f, 600.0f};
        terrain->hillHeight = 60.0f;
        terrain->edgeFade = 40.0f;
        terrain->Build();
    }
    ~Country() { PlayerPrefs::Close(); }
};

TEST(TrackTerrain, TheBedIsLevelAndTheSidesRunInCuttingsAndOnEmbankments) {
    Country c;
    const TrackTerrain& t = *c.terrain;
    ASSERT_TRUE(t.built());
    EXPECT_GT(t.chunkCount(), 1);
    int cuttings = 0, embankments = 0;
    // The samples stop 50 m short of the map's ends, which keeps them clear of the 40 m edge fade.
    for (float z = -250.0f; z <= 250.0f; z += 10.0f) {
        EXPECT_NEAR(t.HeightAt(0.0f, z), t.baseHeight, 1e-4f) << "the bed at z " << z;
        for (float x : {-90.0f, -50.0f, -20.0f, 20.0f, 50.0f, 90.0f}) {
            // Slopes are measured from the edge of the bed, not from the middle of the line, so
            // the half width comes off the distance first.
            float h = t.HeightAt(x, z), beyond = std::abs(x) - t.bedHalfWidth;
            // The ground may rise no faster than cutSlope and, in the next check, fall no faster
            // than fillSlope. With a half width of 5 m and a slope of 0.5, for example, ground 20
            // m from the line could stand at most 7.5 m high.
            EXPECT_LE(h, beyond * t.cutSlope + 1e-3f) << x << "," << z;
            EXPECT_GE(h, -beyond * t.fillSlope - 1e-3f) << x << "," << z;
            // A true comparison adds one. Perfectly flat ground would meet both slope limits, so
            // the counts make sure that real cuttings and real embankments exist.
            cuttings += h > 3.0f;
            embankments += h < -3.0f;
        }
    }
    EXPECT_GT(cuttings, 0);
    EXPECT_GT(embankments, 0);
    EXPECT_NEAR(t.HeightAt(120.0f, 60.0f), t.baseHeight, 1e-4f) << "the flat spot";
    // The line runs along x = 0, so the distance to it is simply x.
    EXPECT_NEAR(t.TrackDistanceAt(30.0f, 0.0f), 30.0f, 1e-3f);
    // Far from the line the answer is a huge number instead of the true 290 m, so callers may
    // compare it with a limit but not use it as a length.
    EXPECT_GT(t.TrackDistanceAt(290.0f, 0.0f), 1e6f) << "out of the slopes' reach";
}

// Each flat place keeps level ground as far as `flatRadius` and slopes up or down from there,
// wherever it stands: in the middle of the hills, on or either side of a square of 64 m (the
// level places are sorted into such squares from the map's corner), in a cluster, or just off
// the map.
TEST(TrackTerrain, EveryFlatPlaceKeepsItsGroundWhereverItStands) {
    Country c;
    TrackTerrain& t = *c.terrain;
    // The corner of the map is at -300, so x = -236 and x = -172 lie exactly 64 m and 128 m from
    // it, on the border of two squares, and -170 lies just past one. Coordinates of 306 and 309
    // are off the map, yet their level ground reaches onto it.
    const std::vector<Vector2> places = {{-170.0f, -110.0f}, {-172.0f, 18.0f},  {-236.0f, 146.0f},
                                         {-44.0f, -237.0f},  {60.0f, 200.0f},   {62.0f, 205.0f},
                                         {64.0f, 195.0f},    {150.0f, -150.0f}, {306.0f, -60.0f},
                                         {-150.0f, 309.0f}};
    for (const Vector2& p : places) {
        c.w.Create("Spot", c.spots)->transform().SetPosition({p.x, 0.0f, p.y});
    }
    // The constructor has already built the ground once, without these places. All are added
    // before this single rebuild, so neighbours also have to respect each other's level ground.
    t.Build();
    for (const Vector2& p : places) {
        for (float dx = -60.0f; dx <= 60.0f; dx += 10.0f) {
            for (float dz = -60.0f; dz <= 60.0f; dz += 10.0f) {
                // On the ground's own vertices, so that no blending between them hides a fault.
                float x = std::round((p.x + dx) / 10.0f) * 10.0f;
                // Rounds to the nearest multiple of 10, the spacing of the ground's vertices: 18 +
                // 0 becomes 20. The distance below is still measured from the true place, here 2 m
                // away.
                float z = std::round((p.y + dz) / 10.0f) * 10.0f;
                if (std::abs(x) > 300.0f || std::abs(z) > 300.0f) continue;
                // Within flatRadius this is zero, so the two checks below hold the ground to the
                // base height within a millimetre. Further out they widen with the distance.
                float beyond = std::max(std::hypot(x - p.x, z - p.y) - t.flatRadius, 0.0f);
                float h = t.HeightAt(x, z) - t.baseHeight;
                EXPECT_LE(h, beyond * t.cutSlope + 1e-3f)
                    << "near " << p.x << "," << p.y << " at " << x << "," << z;
                EXPECT_GE(h, -beyond * t.fillSlope - 1e-3f)
                    << "near " << p.x << "," << p.y << " at " << x << "," << z;
            }
        }
    }
    // Far from every place and from the line, the hills stand as they are.
    int hilly = 0;
    // One column near the western edge. Places close to it may flatten part of it, so only some
    // points need to stand more than 3 m from the base height. Ground flattened everywhere would
    // pass the slope checks above, but not this one.
    for (float z = -250.0f; z <= 250.0f; z += 10.0f) {
        hilly += std::abs(t.HeightAt(-250.0f, z) - t.baseHeight) > 3.0f;
    }
    EXPECT_GT(hilly, 0);
}

// The low quality level draws far ground from coarse twins: each must lie on the ground it
// stands for, and no chunk the track runs through may have one.
TEST(TrackTerrain, CoarseTwinsLieOnTheGroundAndOnlyAwayFromTheTrack) {
    Country c;
    int coarse = 0;
    for (int i = 0; i < c.terrain->chunkCount(); ++i) {
        // Chunks are children of the terrain, named by their number from 0. A missing one stops
        // the test before it is dereferenced.
        Transform* chunk = c.terrain->transform().Find("Chunk" + std::to_string(i));
        ASSERT_NE(chunk, nullptr) << i;
        const MeshFilter* filter = chunk->gameObject().GetComponent<MeshFilter>();
        const Mesh& full = *filter->generatedMesh();
        Vector3 low(1e9f), high(-1e9f);
        for (const Vector3& v : full.vertices) low = glm::min(low, v), high = glm::max(high, v);
        // An overlap test against a band of 80 m on either side of the line. A chunk from x = 60
        // to 120 counts as near, one from 90 to 150 does not.
        bool crossesTrack = low.x <= 80.0f && high.x >= -80.0f;  // the line runs along x = 0
        // Having no twin is allowed for any single chunk. The count after the loop makes sure that
        // the checks below ran at least once.
        if (!filter->coarseMesh()) continue;
        EXPECT_FALSE(crossesTrack) << "chunk " << i << " from x " << low.x << " to " << high.x;
        ++coarse;
        const Mesh& twin = *filter->coarseMesh();
        EXPECT_LT(twin.indices.size(), full.indices.size() / 2) << i;
        EXPECT_EQ(twin.vertices.size(), twin.colors.size());
        // Every vertex is one of the ground's, or a skirt's straight below one.
        for (const Vector3& v : twin.vertices) {
            bool found = false;
            // The twin is made by leaving out vertices, not by moving them, so each x and z must
            // occur in the full mesh. The height may be lower, for the foot of a skirt, but never
            // higher.
            for (const Vector3& g : full.vertices) {
                if (std::abs(g.x - v.x) < 1e-4f && std::abs(g.z - v.z) < 1e-4f &&
                    v.y <= g.y + 1e-4f) {
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << "chunk " << i << " vertex " << v.x << "," << v.y << "," << v.z;
        }
    }
    EXPECT_GT(coarse, 0) << "the ground far from the line has no coarse twins";
}

// The height of a mesh's top surface at (x, z), skirts left out; NaN off the mesh.
float SurfaceHeight(const Mesh& mesh, float x, float z) {
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const Vector3 &a = mesh.vertices[mesh.indices[k]], &b = mesh.vertices[mesh.indices[k + 1]],
                      &d = mesh.vertices[mesh.indices[k + 2]];
        // Twice the signed area of the triangle seen from above. Upright skirt triangles come out
        // at zero, so skipping them leaves the top surface and avoids dividing by zero.
        float area = (b.x - a.x) * (d.z - a.z) - (d.x - a.x) * (b.z - a.z);
        if (std::abs(area) < 1e-3f) continue;
        // u and v are the weights of the corners b and d. With a at (0, 0), b at (10, 0) and d at
        // (0, 10), the point (2, 5) gives u = 20 / 100 = 0.2 and v = 50 / 100 = 0.5; the height is
        // then blended by the same weights.
        float u = ((x - a.x) * (d.z - a.z) - (d.x - a.x) * (z - a.z)) / area;
        float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
        // The small margin keeps a point on a shared edge from falling between two triangles
        // through rounding. The first triangle that holds the point decides the height.
        if (u >= -1e-4f && v >= -1e-4f && u + v <= 1.0f + 1e-4f)
            return a.y + (b.y - a.y) * u + (d.y - a.y) * v;
    }
    // NaN fails every EXPECT_NEAR, so a hole in the surface shows up as an error and not as a
    // plausible height.
    return std::nanf("");
}

// The twin of a chunk the track runs through, drawn on low from close by: the bed and the
// ground next to it must stand exactly where the full chunk has them, the surface must be
// whole (no T-junction between a fine block and a coarse one), face up, and hang a skirt from
// every side's edge.
TEST(TrackTerrain, TrackSideTwinsKeepTheBedAndHaveNoCrack) {
    Country c;
    const TrackTerrain& t = *c.terrain;
    int twins = 0;
    for (int i = 0; i < t.chunkCount(); ++i) {
        const MeshFilter* filter = t.transform()
                                       .Find("Chunk" + std::to_string(i))
                                       ->gameObject()
                                       .GetComponent<MeshFilter>();
        // The two kinds of twin exclude each other: a chunk is either away from the track or
        // beside it.
        EXPECT_FALSE(filter->coarseMesh() && filter->trackSideCoarseMesh()) << i;
        if (!filter->trackSideCoarseMesh()) continue;
        ++twins;
        const Mesh& full = *filter->generatedMesh();
        const Mesh& twin = *filter->trackSideCoarseMesh();
        EXPECT_LT(twin.indices.size(), full.indices.size() * 3 / 4) << "chunk " << i;
        EXPECT_EQ(twin.vertices.size(), twin.colors.size());
        Vector3 low(1e9f), high(-1e9f);
        for (const Vector3& v : full.vertices) low = glm::min(low, v), high = glm::max(high, v);

        // The top surface: triangles with an area seen from above (skirts are upright).
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        // Neighbouring triangles walk their common edge in opposite directions. Ordering its ends
        // by x, then by z, gives both the same key. The key holds indices, so the triangles must
        // share the vertices themselves, not just their positions.
        auto key = [&](uint32_t a, uint32_t b) {
            const Vector3 &p = twin.vertices[a], &q = twin.vertices[b];
            bool before = p.x < q.x || (p.x == q.x && p.z < q.z);
            return before ? std::make_pair(a, b) : std::make_pair(b, a);
        };
        int skirtTriangles = 0;
        for (size_t k = 0; k + 2 < twin.indices.size(); k += 3) {
            uint32_t ia = twin.indices[k], ib = twin.indices[k + 1], id = twin.indices[k + 2];
            Vector3 n = glm::cross(twin.vertices[ib] - twin.vertices[ia],
                                   twin.vertices[id] - twin.vertices[ia]);
            // The normal of an upright triangle has no vertical part. Skirts are counted apart,
            // since their edges would upset the count of uses on the top surface.
            if (std::abs(n.y) < 1e-3f) {
                ++skirtTriangles;
                continue;
            }
            EXPECT_GT(n.y, 0.0f) << "chunk " << i << " triangle " << k / 3 << " faces down";
            for (auto [a, b] : {std::pair{ia, ib}, std::pair{ib, id}, std::pair{id, ia}})
                ++edges[key(a, b)];
        }
        int sideEdges = 0;
        for (const auto& [edge, uses] : edges) {
            const Vector3 &p = twin.vertices[edge.first], &q = twin.vertices[edge.second];
            // Both ends have to lie on the same border. An edge that cuts across a corner touches
            // two borders with one end each and is still an inner edge.
            auto onSide = [&](float pv, float qv, float lo, float hi) {
                return (std::abs(pv - lo) < 1e-3f && std::abs(qv - lo) < 1e-3f) ||
                       (std::abs(pv - hi) < 1e-3f && std::abs(qv - hi) < 1e-3f);
            };
            bool side = onSide(p.x, q.x, low.x, high.x) || onSide(p.z, q.z, low.z, high.z);
            // An inner edge belongs to two triangles, a border edge to one. At a T-junction a
            // coarse edge of 20 m would meet two fine ones of 10 m: three different edges, each
            // used once, where two uses are needed.
            EXPECT_EQ(uses, side ? 1 : 2)
                << "chunk " << i << " edge " << p.x << "," << p.z << " to " << q.x << "," << q.z;
            sideEdges += side;
        }
        // Below each border edge hangs one upright quad, which is two triangles.
        EXPECT_EQ(skirtTriangles, 2 * sideEdges) << "chunk " << i << ": a side without a skirt";

        // Every vertex of the full chunk near the line, and points of the bed between them.
        for (const Vector3& v : full.vertices) {
            // Only vertices on the bed or within one cell of its edge must be kept exactly.
            // Further out the twin may cut across the ground.
            if (t.TrackDistanceAt(v.x, v.z) >= t.bedHalfWidth + t.cellSize) continue;
            EXPECT_NEAR(SurfaceHeight(twin, v.x, v.z), v.y, 1e-3f)
                << "chunk " << i << " at " << v.x << "," << v.z;
        }
        // A step of 3.7 m does not fit the ground's 10 m spacing, so most samples fall inside
        // triangles, where a different diagonal or a dropped vertex would show.
        for (float z = low.z; z <= high.z; z += 3.7f) {
            for (float x : {-t.bedHalfWidth, -3.0f, 0.0f, 2.5f, t.bedHalfWidth}) {
                // Chunks may cover just a part of the bed's width, and SurfaceHeight would give
                // NaN beyond their edge.
                if (x < low.x || x > high.x) continue;
                EXPECT_NEAR(SurfaceHeight(twin, x, z), SurfaceHeight(full, x, z), 1e-3f)
                    << "chunk " << i << " bed at " << x << "," << z;
            }
        }
    }
    EXPECT_GT(twins, 0) << "no chunk the line runs through has a twin";
}

// Collects the positions batch by batch; column 3 of a matrix holds its translation. The order is
// kept, so two lists are equal only if the same places come in the same sequence.
std::vector<Vector3> Placed(const SceneryScatter& s) {
    std::vector<Vector3> at;
    for (const auto& batch : s.batches()) {
        for (const Matrix4& m : batch.transforms) at.push_back(Vector3(m[3]));
    }
    return at;
}

TEST(SceneryScatter, EachLevelHasItsOwnLayoutOffTheTrackAndOnTheGround) {
    Country c;
    auto* scatter = c.w.CreateWith<SceneryScatter>("Woods");
    scatter->terrain = c.terrain;
    scatter->models = {"PineTree", "Rock"};
    scatter->size = {560.0f, 560.0f};
    scatter->count = 600;
    // The layout is seeded from the value stored under this preference, so changing the level
    // number changes the scenery.
    scatter->seedPref = "SelectedLevel";
    PlayerPrefs::SetInt("SelectedLevel", 1);
    // The game's own random stream is not touched: the same run plays the same way.
    Random::Seed(5);
    // The first number after seeding with 5. The stream is then seeded again and Scatter runs
    // before the next draw: had it taken even one number, that draw would differ.
    float expected = Random::value();
    Random::Seed(5);
    scatter->Scatter();
    EXPECT_EQ(Random::value(), expected);

    std::vector<Vector3> first = Placed(*scatter);
    ASSERT_GT(first.size(), 20u);
    // count is an upper limit, not a promise: places turned down by the patches or too close to
    // the track are not made up for.
    EXPECT_LT(first.size(), 600u) << "the patches thin nothing out";
    for (const Vector3& p : first) {
        // The line lies on x = 0, so the size of x is the distance from the track.
        EXPECT_GE(std::abs(p.x), scatter->minTrackDistance);
        EXPECT_NEAR(p.y, c.terrain->HeightAt(p.x, p.z), 1e-3f);
    }
    scatter->Scatter();
    EXPECT_EQ(Placed(*scatter), first) << "the same level laid out differently";
    PlayerPrefs::SetInt("SelectedLevel", 2);
    scatter->Scatter();
    EXPECT_NE(Placed(*scatter), first);
    // An unknown model places nothing and is no error. The zero below also shows that each Scatter
    // discards the layout before it.
    scatter->models = {"NoSuchModel"};
    scatter->Scatter();
    EXPECT_EQ(scatter->placedCount(), 0u);
}

TEST(WheelTurner, WheelsAndRodsTurnWithTheDistanceRolled) {
    TestWorld w;
    GameObject* body = w.Create("Body");
    auto* wheel = w.CreateWith<WheelTurner>("Wheel", body);
    wheel->radius = 0.5f;
    auto* rod = w.CreateWith<CrankRod>("Rod", body);
    rod->wheel = wheel;
    rod->crankRadius = 0.25f;
    // This position becomes the centre the pin circles around. The pin itself starts crankRadius
    // ahead of it, along z.
    rod->transform().SetLocalPosition({1.0f, 0.5f, 0.0f});
    // The first frame lets the wheel and the rod take note of where they start. Movement is
    // measured from there, so the body must not move earlier.
    w.Frames(1);
    const float pi = math::kPi;
    // The turn is the distance divided by the radius: 0.785 m / 0.5 m = 1.571, a quarter of a full
    // turn.
    body->transform().SetPosition({0.0f, 0.0f, 0.5f * pi * 0.5f});  // a quarter turn forwards
    w.Frames(1);
    EXPECT_NEAR(wheel->angle(), pi * 0.5f, 1e-4f);
    Vector3 pin = rod->transform().localPosition();
    EXPECT_NEAR(pin.x, 1.0f, 1e-5f);
    EXPECT_NEAR(pin.y, 0.5f - 0.25f, 1e-4f) << "the pin that started ahead is now below";
    EXPECT_NEAR(pin.z, 0.0f, 1e-4f);
    body->transform().SetPosition({0.0f, 0.0f, 0.0f});  // and back
    w.Frames(1);
    EXPECT_NEAR(wheel->angle(), 0.0f, 1e-4f);
    // Rolled, 80 m would be 160 radians. Such a leap within one frame is taken as the body being
    // placed elsewhere, and the angle stays as it was.
    body->transform().SetPosition({0.0f, 0.0f, 80.0f});  // a jump is not rolling
    w.Frames(1);
    EXPECT_NEAR(wheel->angle(), 0.0f, 1e-4f);
}

// A wheel at rest keeps its turn without touching its pose; turned by other code, it turns back.
TEST(WheelTurner, AStandingWheelKeepsItsPoseUntilSomethingElseTurnsIt) {
    TestWorld w;
    GameObject* body = w.Create("Body");
    auto* wheel = w.CreateWith<WheelTurner>("Wheel", body);
    w.Frames(1);
    body->transform().SetPosition({0.0f, 0.0f, 0.3f});
    w.Frames(1);
    const Quaternion turned = wheel->transform().localRotation();
    // The version changes when the pose is written. If it is equal after three still frames, the
    // wheel wrote nothing, not even the same rotation again.
    const uint64_t version = wheel->transform().poseVersion();
    w.Frames(3);
    EXPECT_EQ(wheel->transform().poseVersion(), version);
    // The wheel keeps its angle itself and does not read it back from the transform. A rotation
    // set from outside is therefore overwritten on the next frame, even though the body has not
    // moved.
    wheel->transform().SetLocalRotation(math::Euler({40.0f, 0.0f, 0.0f}));
    w.Frames(1);
    EXPECT_EQ(wheel->transform().localRotation(), turned);
    EXPECT_NEAR(wheel->angle(), 0.3f / wheel->radius, 1e-4f);
}

TEST(SmokePlume, PuffsComeFasterOnTheMoveAndFadeAway) {
    TestWorld w;
    auto* plume = w.CreateWith<SmokePlume>("Chimney");
    plume->puffsPerSecond = 4.0f;
    plume->puffsPerMetre = 0.5f;
    plume->lifetime = 1.0f;
    // Four puffs a second for half a second make two. One more or less is accepted, because the
    // moment of the first puff is not fixed here.
    w.Seconds(0.5);
    size_t standing = plume->puffCount();
    EXPECT_NEAR(static_cast<double>(standing), 2.0, 1.0);
    // 30 steps of 0.5 m are 15 m, which at 0.5 puffs a metre adds 7.5 puffs on top of those that
    // come with time. Moving in small steps lets the plume follow the path frame by frame.
    for (int i = 0; i < 30; ++i) {
        plume->transform().SetPosition(plume->transform().position() + Vector3(0.0f, 0.0f, 0.5f));
        w.Frames(1);
    }
    EXPECT_GT(plume->puffCount(), standing + 5) << "15 m travelled add ~7 puffs";
    std::vector<ParticleBurst::Sprite> sprites;
    // There must be one sprite for each living puff, and fading may not take its alpha below zero.
    plume->CollectSprites(sprites);
    ASSERT_EQ(sprites.size(), plume->puffCount());
    for (const auto& s : sprites) EXPECT_GE(s.color.w, 0.0f);
    // Emission by time is switched off and the chimney now stands still, so no new puffs appear.
    // After 1.2 s even the youngest has passed its lifetime of 1 s.
    plume->puffsPerSecond = 0.0f;
    w.Seconds(1.2);
    EXPECT_EQ(plume->puffCount(), 0u) << "old puffs outlive their lifetime";
}

TEST(DayNight, NightDimsTheSunSwapsTheSkyAndLightsTheLamps) {
    TestWorld w;
    PlayerPrefs::OpenInMemory();
    // The settings and the sun are not handed to DayNight, so it has to find them in the world by
    // itself. Only the lamps are named to it, through nightGroup.
    auto* settings = w.CreateWith<RenderSettings>("Environment");
    auto* sun = w.CreateWith<Light>("Sun");
    GameObject* lamps = w.Create("Lamps");
    lamps->SetActive(false);
    auto* dayNight = w.CreateWith<DayNight>("DayNight");
    dayNight->nightGroup = {&lamps->transform()};
    // The preference is set before the first frame, in which the component takes it up.
    PlayerPrefs::SetInt("NightMode", 1);
    w.Frames(1);
    EXPECT_TRUE(dayNight->night());
    EXPECT_EQ(settings->skybox, "Night");
    EXPECT_FLOAT_EQ(sun->intensity, dayNight->nightSunIntensity);
    EXPECT_EQ(settings->ambientLight, dayNight->nightAmbient);
    EXPECT_TRUE(lamps->activeSelf());
    // Apply switches at once, without a frame in between, and overrides the preference, which
    // still asks for night.
    dayNight->Apply(false);
    EXPECT_EQ(settings->skybox, "Day");
    EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
    EXPECT_FALSE(lamps->activeSelf());
    PlayerPrefs::Close();
}

TEST(CameraClearance, AWallBetweenBodyAndCameraStopsTheCameraShort) {
    TestWorld w;
    GameObject* body = w.Create("Body");
    auto* camera = w.CreateWith<CameraClearance>("Camera", body);
    // The camera is a child of the body, 3 m behind it. This local position is the one it has to
    // return to when the view is clear.
    camera->transform().SetLocalPosition({0.0f, 0.0f, -3.0f});
    w.Frames(2);
    EXPECT_FALSE(camera->pulledIn());
    EXPECT_NEAR(camera->transform().position().z, -3.0f, 1e-4f);
    GameObject* wall = w.Create("Wall");
    // With a thickness of 0.2 m the wall reaches from z = -1.6 to -1.4. The camera must therefore
    // stop in front of -1.4, yet not come closer than -1.0.
    wall->transform().SetPosition({0.0f, 0.0f, -1.5f});
    wall->AddComponent<BoxCollider>()->SetSize({4.0f, 4.0f, 0.2f});
    w.Frames(2);
    EXPECT_TRUE(camera->pulledIn());
    float z = camera->transform().position().z;
    EXPECT_GT(z, -1.4f) << "the camera is in or behind the wall";
    EXPECT_LT(z, -1.0f) << "the camera came in further than it needed";
    // An inactive wall no longer blocks. The camera must have kept its full distance somewhere
    // other than in the transform, which now holds the shortened one.
    wall->SetActive(false);
    w.Frames(2);
    EXPECT_NEAR(camera->transform().position().z, -3.0f, 1e-4f) << "it goes back once clear";
}

// A camera at rest answers from its last sweep; whatever changes on or around its line of
// sight, it sweeps again: a wall slid in, a box grown across, the body walked behind a wall.
TEST(CameraClearance, AnyChangeOnTheLineOfSightIsSeenAtRest) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing and get
        // everything they change as arguments.
        void (*change)(GameObject& body, GameObject& box);
    };
    const Case cases[] = {
        {"a wall slid in",
         [](GameObject&, GameObject& box) {
             box.transform().SetPosition({0.0f, 0.0f, -1.5f});
         }},
        {"a box grown across",
         [](GameObject&, GameObject& box) {
             auto* collider = box.GetComponent<BoxCollider>();
             // Centred on x = 5, a width of 4 m covers 3 to 7 and misses the line at x = 0. At 12
             // m it covers -1 to 11 and crosses it, although the box itself has not moved.
             collider->SetSize({12.0f, 4.0f, 0.2f});
         }},
        {"the body walked behind a wall",
         [](GameObject& body, GameObject&) {
             // The camera follows as the body's child, so the whole line of sight shifts to x = 5,
             // right through the box. Here neither the box nor the camera's local position is
             // touched.
             body.transform().SetPosition({5.0f, 0.0f, 0.0f});
         }},
    };
    for (const Case& k : cases) {
        // Each case gets a world of its own, so no change carries over into the next.
        TestWorld w;
        GameObject* body = w.Create("Body");
        auto* camera = w.CreateWith<CameraClearance>("Camera", body);
        camera->transform().SetLocalPosition({0.0f, 0.0f, -3.0f});
        // Beside the line, 5 m to the right, where the body may walk behind it.
        GameObject* box = w.Create("Box");
        box->transform().SetPosition({5.0f, 0.0f, -1.5f});
        box->AddComponent<BoxCollider>()->SetSize({4.0f, 4.0f, 0.2f});
        // These frames let the camera come to rest with a clear view. Only then does the change
        // test that a remembered answer is dropped.
        w.Frames(3);
        ASSERT_FALSE(camera->pulledIn()) << k.what;
        k.change(*body, *box);
        w.Frames(2);
        EXPECT_TRUE(camera->pulledIn()) << k.what;
        float z = camera->transform().position().z;
        EXPECT_GT(z, -1.4f) << k.what << ": the camera is in or behind the wall";
        EXPECT_LT(z, -1.0f) << k.what;
        w.Frames(3);
        EXPECT_TRUE(camera->pulledIn()) << k.what << ": it stays in while nothing changes";
        // The shortened position must not creep either: a sweep measured from the pulled-in camera
        // instead of its full distance would give another z.
        EXPECT_FLOAT_EQ(camera->transform().position().z, z) << k.what;
    }
}

TEST(MeshFilter, AModelIsSharedAndAnUnknownOneIsASceneError) {
    TestWorld w;
    SceneLoader loader(w.world());
    auto good = loader.LoadSceneText(
        R"({"objects": [{"name": "Pine", "components": [{"type": "MeshFilter", "fields": {"model": "PineTree"}}]}]})",
        "good");
    ASSERT_TRUE(good) << good.error();
    MeshFilter* filter = good.value().front()->GetComponent<MeshFilter>();
    // Comparing pointers shows that the component uses the library's own mesh and not a copy.
    EXPECT_EQ(filter->sharedMesh(), ModelMesh("PineTree"));
    EXPECT_EQ(filter->farMesh(), ModelMesh("PineTree@far"));
    auto bad = loader.LoadSceneText(
        R"({"objects": [{"name": "Pine", "components": [{"type": "MeshFilter", "fields": {"model": "PineTre"}}]}]})",
        "bad");
    // The name lacks its last letter. Loading has to fail and quote the wrong name, so that
    // whoever edits the scene can find it.
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("unknown model \"PineTre\""), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("model"), std::string::npos);
}

TEST(MeshFilter, RoundPrimitivesHaveLighterFarTwinsAndOtherMeshesNone) {
    TestWorld w;
    MeshFilter* filter = w.world().CreateGameObject("Thing")->AddComponent<MeshFilter>();
    for (const char* round : {"sphere", "cylinder", "capsule"}) {
        // Setting the field is enough: the next call to farMesh or sharedMesh goes by the new
        // shape.
        filter->primitive = round;
        MeshPtr far = filter->farMesh();
        ASSERT_TRUE(far) << round;
        // The far twin may have at most half the indices of the full mesh.
        EXPECT_LE(far->indices.size() * 2, filter->sharedMesh()->indices.size()) << round;
        EXPECT_EQ(filter->farMesh(), far) << round << ": built again instead of shared";
    }
    for (const char* flat : {"cube", "plane", "quad", ""}) {
        filter->primitive = flat;
        EXPECT_EQ(filter->farMesh(), nullptr) << flat;
    }
    // A mesh made in code (the ground, the track) brings its own detail levels, if any.
    filter->primitive = "sphere";
    // A mesh set from code takes precedence over the primitive, which still says sphere here.
    // Without that, the sphere's far twin would stand in for an unrelated mesh at a distance.
    filter->SetMesh(MakeSphereMesh());
    EXPECT_EQ(filter->farMesh(), nullptr);
}

TEST(RenderQuality, LevelsSpendMoreAsTheyGoUpAndARunCanPickOne) {
    RenderQuality low, medium, high;
    ASSERT_TRUE(RenderQuality::Named("low", low));
    ASSERT_TRUE(RenderQuality::Named("medium", medium));
    ASSERT_TRUE(RenderQuality::Named("high", high));
    EXPECT_EQ(low.msaaSamples, 0);
    // Low and medium may have the same number of cascades, while high must have more than medium.
    EXPECT_LE(low.shadowCascades, medium.shadowCascades);
    EXPECT_LT(medium.shadowCascades, high.shadowCascades);
    EXPECT_LT(medium.msaaSamples, high.msaaSamples);
    EXPECT_LT(low.shadowDistance, high.shadowDistance);
    // A copy of a known level, so that a failed lookup can be shown to leave its output argument
    // as it was.
    RenderQuality untouched = medium;
    EXPECT_FALSE(RenderQuality::Named("ultra", untouched));
    EXPECT_EQ(untouched.name, "medium");
    EXPECT_FALSE(RenderQuality::Override("ultra"));
    EXPECT_TRUE(RenderQuality::Override("high"));
    EXPECT_EQ(RenderQuality::Current().name, "high");
    EXPECT_TRUE(RenderQuality::Override(""));
    EXPECT_EQ(RenderQuality::Current().name, "medium");

    // A run can take a level's shadows or multisampling away, to measure what they cost.
    const ScenarioHandler* command = FindScenarioCommand("render.quality");
    ASSERT_NE(command, nullptr);
    // The level comes first, then pairs of a setting and its value, applied on top of that level.
    ASSERT_TRUE((*command)({"high", "shadows", "off", "msaa", "0"}).ok());
    // Taken as a copy, because the commands further down change the current level.
    RenderQuality plain = RenderQuality::Current();
    EXPECT_EQ(plain.shadowCascades, 0);
    EXPECT_EQ(plain.msaaSamples, 0);
    // Settings not named in the command keep the values of the high level. The name below carries
    // the changes too, so a measurement can be told apart from one at plain high.
    EXPECT_EQ(plain.detailDistance, high.detailDistance);
    EXPECT_EQ(plain.name, "high shadows off msaa 0");
    // A bare level replaces the earlier one together with its changes; nothing of the switched-off
    // shadows remains in the name.
    ASSERT_TRUE((*command)({"low"}).ok());
    EXPECT_EQ(RenderQuality::Current().name, "low");
    // In turn: no level, an unknown level, a setting without a value, a sample count that is not
    // accepted, and a value that shadows does not take.
    for (ScenarioArgs bad : std::vector<ScenarioArgs>{{},
                                                      {"ultra"},
                                                      {"medium", "msaa"},
                                                      {"medium", "msaa", "3"},
                                                      {"medium", "shadows", "on"}}) {
        auto r = (*command)(bad);
        ASSERT_FALSE(r.ok()) << bad.size();
        EXPECT_NE(r.error().find("usage: render.quality"), std::string::npos);
        // The last three lines begin with a valid level. If it were applied before the rest was
        // checked, the current level would now be medium.
        EXPECT_EQ(RenderQuality::Current().name, "low") << "a refused line leaves the level alone";
    }
    // The chosen level is held statically and outlives this test, so it is put back for the tests
    // that run after it in the same process.
    RenderQuality::Override("");
}

}  // namespace
