// Primitive, terrain and track meshes: sizes, winding, normals and the edge cases of their input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/HeightField.h"
#include "engine/graphics/MeshClusters.h"
#include "engine/graphics/PrimitiveMeshes.h"
#include "engine/graphics/TrackRibbon.h"

using namespace engine;

namespace {

// Every index in range, whole triangles, one unit normal and one uv per vertex.
void ExpectWellFormed(const Mesh& mesh) {
    ASSERT_FALSE(mesh.indices.empty()) << mesh.name;
    EXPECT_EQ(mesh.indices.size() % 3, 0u) << mesh.name;
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size()) << mesh.name;
    ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size()) << mesh.name;
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << mesh.name;
    for (const Vector3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f) << mesh.name;
}

// Each triangle's front (cross(b - a, c - a)) agrees with its vertex normals: the renderer
// culls by that winding, so a flipped triangle would vanish.
void ExpectWindingMatchesNormals(const Mesh& mesh) {
    int flipped = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        Vector3 face =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
        Vector3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(face, n) <= 0.0f) ++flipped;
    }
    EXPECT_EQ(flipped, 0) << mesh.name;
}

struct Bounds {
    Vector3 min{1e9f}, max{-1e9f};
};
Bounds BoundsOf(const Mesh& mesh) {
    Bounds b;
    for (const Vector3& v : mesh.vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

struct PrimitiveCase {
    const char* name;
    Vector3 min, max;
    bool closed;  // normals point away from the centre
};

TEST(PrimitiveMeshes, HaveTheCommonSizesAndFaceOutwards) {
    const PrimitiveCase cases[] = {
        {"cube", Vector3(-0.5f), Vector3(0.5f), true},
        {"sphere", Vector3(-0.5f), Vector3(0.5f), true},
        {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
        {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
        {"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
        {"quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false},
    };
    for (const PrimitiveCase& c : cases) {
        MeshPtr mesh = PrimitiveMesh(c.name);
        ASSERT_TRUE(mesh) << c.name;
        ExpectWellFormed(*mesh);
        ExpectWindingMatchesNormals(*mesh);
        Bounds b = BoundsOf(*mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], c.min[axis], 1e-3f) << c.name << " axis " << axis;
            EXPECT_NEAR(b.max[axis], c.max[axis], 1e-3f) << c.name << " axis " << axis;
        }
        if (c.closed) {
            for (size_t i = 0; i < mesh->vertices.size(); ++i) {
                EXPECT_GT(glm::dot(mesh->vertices[i], mesh->normals[i]), 0.0f)
                    << c.name << " vertex " << i;
            }
        }
    }
    EXPECT_EQ(PrimitiveMesh("plane")->normals[0], Vector3(0, 1, 0));
    EXPECT_EQ(PrimitiveMesh("quad")->normals[0], Vector3(0, 0, -1));  // seen by a camera looking +Z
}

TEST(PrimitiveMeshes, AreSharedAndUnknownNamesGiveNothing) {
    EXPECT_EQ(PrimitiveMesh("cube"), PrimitiveMesh("cube"));
    EXPECT_EQ(PrimitiveMesh("Cube"), nullptr);
    EXPECT_EQ(PrimitiveMesh(""), nullptr);
    EXPECT_FALSE(IsPrimitiveName("torus"));
}

TEST(HeightField, SamplesItsGridAndBuildsAnUpwardMesh) {
    HeightField field = HeightField::Noise(9, 5, 2.0f, 10.0f, 0.1f, 3);
    ASSERT_TRUE(field.valid());
    EXPECT_FLOAT_EQ(field.width(), 16.0f);
    EXPECT_FLOAT_EQ(field.depth(), 8.0f);
    // The grid is centred on its object: vertex (c, r) sits at (c * size - w/2, r * size - d/2).
    EXPECT_NEAR(field.SampleHeight(-8.0f, -4.0f), field.At(0, 0), 1e-4f);
    EXPECT_NEAR(field.SampleHeight(2.0f, 0.0f), field.At(5, 2), 1e-4f);
    EXPECT_NEAR(field.SampleHeight(3.0f, 0.0f), 0.5f * (field.At(5, 2) + field.At(6, 2)), 1e-4f);
    // Outside the grid: the edge's height, not a read past the array.
    EXPECT_NEAR(field.SampleHeight(500.0f, -500.0f), field.At(8, 0), 1e-4f);

    MeshPtr mesh = field.BuildMesh();
    ASSERT_TRUE(mesh);
    ExpectWellFormed(*mesh);
    ExpectWindingMatchesNormals(*mesh);
    EXPECT_EQ(mesh->vertices.size(), 45u);
    EXPECT_EQ(mesh->indices.size(), 8u * 4u * 6u);
    for (const Vector3& n : mesh->normals) EXPECT_GT(n.y, 0.0f);
}

TEST(HeightField, FlattensABedAndRefusesBrokenGrids) {
    HeightField field = HeightField::Noise(33, 9, 1.0f, 10.0f, 0.2f, 5);
    field.FlattenAlongZ(0.0f, 2.0f, 4.0f, 1.5f);
    for (float z = -4.0f; z <= 4.0f; z += 1.0f) {
        EXPECT_NEAR(field.SampleHeight(0.0f, z), 1.5f, 1e-4f);
        EXPECT_NEAR(field.SampleHeight(-2.0f, z), 1.5f, 1e-4f);
    }
    HeightField noiseOnly = HeightField::Noise(33, 9, 1.0f, 10.0f, 0.2f, 5);
    EXPECT_FLOAT_EQ(field.SampleHeight(-16.0f, 0.0f), noiseOnly.SampleHeight(-16.0f, 0.0f));

    HeightField tooSmall = HeightField::Noise(1, 5, 1.0f, 1.0f, 0.1f, 1);
    EXPECT_FALSE(tooSmall.valid());
    EXPECT_EQ(tooSmall.BuildMesh(), nullptr);
    EXPECT_FLOAT_EQ(tooSmall.SampleHeight(0, 0), 0.0f);
    HeightField shortHeights;
    shortHeights.columns = shortHeights.rows = 3;
    shortHeights.heights = {1, 2, 3};  // fewer than 3 x 3
    EXPECT_FALSE(shortHeights.valid());
    EXPECT_EQ(shortHeights.BuildMesh(), nullptr);
}

TEST(TrackRibbon, RailTopsLieOnThePointsAGaugeApart) {
    std::vector<Vector3> points, tangents;
    for (int i = 0; i <= 50; ++i) {
        points.push_back({0.0f, 2.0f, i * 1.0f});
        tangents.push_back({0.0f, 0.0f, 1.0f});
    }
    TrackRibbonShape shape;
    TrackRibbonMeshes meshes = MakeTrackRibbonMeshes(points, tangents, shape);
    ASSERT_TRUE(meshes.ballast && meshes.sleepers && meshes.rails);
    for (const MeshPtr& mesh : {meshes.ballast, meshes.sleepers, meshes.rails}) {
        ExpectWellFormed(*mesh);
        ExpectWindingMatchesNormals(*mesh);
    }
    Bounds rails = BoundsOf(*meshes.rails);
    EXPECT_NEAR(rails.max.y, 2.0f, 1e-4f);
    EXPECT_NEAR(rails.max.x, shape.gauge * 0.5f + shape.railWidth * 0.5f, 1e-4f);
    EXPECT_NEAR(rails.min.x, -(shape.gauge * 0.5f + shape.railWidth * 0.5f), 1e-4f);
    // Sleepers under the rails, every `sleeperSpacing` metres along the 50 m.
    Bounds sleepers = BoundsOf(*meshes.sleepers);
    EXPECT_NEAR(sleepers.max.y, 2.0f - shape.railHeight, 1e-4f);
    size_t boxes = meshes.sleepers->vertices.size() / 24;
    EXPECT_EQ(boxes, static_cast<size_t>(
                         std::floor((50.0f - shape.sleeperSpacing * 0.5f) / shape.sleeperSpacing)) +
                         1);
    EXPECT_LT(BoundsOf(*meshes.ballast).max.y, sleepers.max.y);
}

// The renderer leaves out runs of consecutive triangles one by one (by view and by the fine
// detail's end), so a long line must come out as short pieces, not as faces that each run the
// whole length.
TEST(TrackRibbon, RunsOfConsecutiveTrianglesAreShortPiecesOfLine) {
    std::vector<Vector3> points, tangents;
    for (int i = 0; i <= 1000; ++i) {  // 2 km, a point every 2 m
        points.push_back({0.0f, 0.0f, 2.0f * i});
        tangents.push_back({0.0f, 0.0f, 1.0f});
    }
    TrackRibbonMeshes meshes = MakeTrackRibbonMeshes(points, tangents, TrackRibbonShape{});
    for (const MeshPtr& mesh : {meshes.ballast, meshes.sleepers, meshes.rails}) {
        SCOPED_TRACE(mesh->name);
        std::vector<MeshCluster> runs = SplitIntoClusters(mesh->vertices, mesh->indices, 256);
        ASSERT_GT(runs.size(), 10u);
        for (const MeshCluster& run : runs) ASSERT_LT(run.bounds.radius, 100.0f);
    }
}

TEST(TrackRibbon, BadInputGivesEmptyMeshesAndZeroTangentsFollowTheLine) {
    std::vector<Vector3> two = {{0, 0, 0}, {0, 0, 10}};
    EXPECT_TRUE(
        MakeTrackRibbonMeshes(two, {{0, 0, 1}}).rails->indices.empty());  // one tangent short
    EXPECT_TRUE(MakeTrackRibbonMeshes({{0, 0, 0}}, {{0, 0, 1}}).rails->indices.empty());
    EXPECT_TRUE(MakeTrackRibbonMeshes({}, {}).sleepers->indices.empty());

    TrackRibbonMeshes meshes =
        MakeTrackRibbonMeshes({{0, 0, 0}, {10, 0, 0}}, {Vector3(0.0f), Vector3(0.0f)});
    ASSERT_FALSE(meshes.rails->indices.empty());
    for (const Vector3& v : meshes.rails->vertices) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    // The line runs along X, so the rails sit either side of it in Z.
    Bounds rails = BoundsOf(*meshes.rails);
    EXPECT_NEAR(rails.max.z, TrackRibbonShape{}.gauge * 0.5f + TrackRibbonShape{}.railWidth * 0.5f,
                1e-4f);
}

}  // namespace
