// The modelling shapes and the models built from them: closed, outward-facing surfaces of
// the right size, normals smoothed only across gentle edges, and every registered model
// well-formed, shared and lighter at a distance.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/graphics/CoarseShapes.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/ModelBuilder.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/models/ModelParts.h"

using namespace engine;

namespace {

// The enclosed volume by the divergence theorem: positive only for a closed surface whose
// triangles face outwards, as the renderer's culling needs.
float SignedVolume(const Mesh& mesh) {
    // Each triangle forms a tetrahedron with the origin, of signed volume a.(b x c)/6. The parts
    // lying outside the solid cancel out, so the mesh may stand anywhere. The sum is kept in
    // double because large terms of opposite sign would cost a float its small digits.
    double v = 0.0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3& a = mesh.vertices[mesh.indices[i]];
        const Vector3& b = mesh.vertices[mesh.indices[i + 1]];
        const Vector3& c = mesh.vertices[mesh.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Triangles whose winding disagrees with their vertex normals, out of all with an area.
float FlippedShare(const Mesh& mesh) {
    // Only triangles that have a facing are counted, so the share is taken of those and not of the
    // whole index list.
    int flipped = 0, counted = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        Vector3 face =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // The cross product's length is twice the area. A triangle collapsed to a line or a point
        // has no direction to compare, and would otherwise count as flipped.
        if (glm::length(face) < 1e-8f) continue;
        ++counted;
        // The sum of the normals needs no normalising, since only the sign matters. A sum at right
        // angles to the face, or of zero length, counts as flipped too.
        if (glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) <= 0.0f) ++flipped;
    }
    // With nothing to count the share is 1, the worst value, so an empty or fully collapsed mesh
    // fails the checks instead of passing them.
    return counted ? static_cast<float>(flipped) / counted : 1.0f;
}

TEST(MeshShapes, ClosedShapesFaceOutwardsAndEncloseTheirVolume) {
    const float pi = math::kPi;
    // The section has an area of 1, so an extrusion's volume equals the length of its path: 4 for
    // the straight one, 2 + sqrt(8), about 4.83, for the bent one. Tapered to a point over 3 m it
    // is a pyramid of 1 x 3 / 3 = 1.
    std::vector<Vector2> square{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The tolerance is a share of the volume, not an absolute amount. A circle drawn with 64 sides
    // has an area of about 3.137 instead of 3.142, which is 0.16% short and well inside the 1%
    // given to the lathed shapes.
    struct Case {
        const char* name;
        MeshPtr mesh;
        float volume;
        float tolerance;
    } cases[] = {
        {"lathe cylinder", Lathe({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 64), pi * 2.0f, 0.01f},
        {"lathe cone", Lathe({{0, 0}, {1, 0}, {0, 3}}, 64), pi, 0.01f},
        {"extruded square", Extrude(square, {{0, 0, 0}, {0, 0, 4}}), 4.0f, 1e-4f},
        {"bent bar", Extrude(square, {{0, 0, 0}, {0, 0, 2}, {2, 0, 4}}), 2.0f + std::sqrt(8.0f),
         0.15f},
        {"tapered sweep", Sweep(square, {{0, 0, 0}, {0, 0, 3}}, {1.0f, 0.0001f}, true), 1.0f,
         0.01f},
        {"plain box", BevelledBox({2, 3, 4}, 0.0f), 24.0f, 1e-4f},
        // Twelve edges lose a prism of e*e/2 between the corners; each corner keeps e^3/6 of its
        // cube.
        {"bevelled box", BevelledBox({2, 3, 4}, 0.2f),
         24.0f - 0.02f * 4 * (1.6f + 2.6f + 3.6f) - 8 * 0.008f * 5 / 6, 0.002f},
        // A side view closes the same way whichever way round its points are given.
        {"side profile", model_parts::SideProfile({{0, 0}, {4, 0}, {0, 3}}, 2.0f), 12.0f, 1e-4f},
        {"side profile, other turn", model_parts::SideProfile({{0, 3}, {4, 0}, {0, 0}}, 2.0f),
         12.0f, 1e-4f},
        // Two top corners of radius 0.5 rounded off a 2 x 1 section, 3 m long.
        {"rounded body",
         Extrude(model_parts::RoundedTopSection(2.0f, 1.0f, 0.5f, 16), {{0, 0, 0}, {0, 0, 3}}),
         3.0f * (2.0f - (2.0f - pi / 2.0f) * 0.25f), 0.002f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh->indices.empty());
        EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.volume * c.tolerance);
        EXPECT_EQ(FlippedShare(*c.mesh), 0.0f);
    }
    // Input too short to span a surface gives a mesh without triangles, not a null pointer:
    // callers may dereference the result straight away.
    EXPECT_TRUE(Extrude(square, {{0, 0, 0}})->indices.empty()) << "one path point";
    EXPECT_TRUE(Lathe({{1, 0}}, 8)->indices.empty()) << "one profile point";
}

TEST(MeshShapes, SmoothingKeepsCreasesAndBlendsGentleEdges) {
    // A bevelled box: 45 degree chamfers stay sharp under a 30 degree crease...
    MeshPtr box = BevelledBox({1, 1, 1}, 0.1f);
    // SmoothNormals writes into the mesh it is given, so the flat normals have to be copied before
    // the first call.
    std::vector<Vector3> before = box->normals;
    SmoothNormals(*box, 30.0f);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(glm::dot(before[i], box->normals[i]), 1.0f, 1e-4f);
    // ...and blend into one normal per corner under a wide one.
    SmoothNormals(*box, 100.0f);
    // Faces that meet at a corner hold separate vertices at the same place, so equal corners are
    // found by comparing positions in pairs. Their normals must have become the same direction.
    for (size_t i = 0; i < box->vertices.size(); ++i) {
        for (size_t j = i + 1; j < box->vertices.size(); ++j) {
            if (glm::length(box->vertices[i] - box->vertices[j]) < 1e-5f) {
                EXPECT_NEAR(glm::dot(box->normals[i], box->normals[j]), 1.0f, 1e-4f);
            }
        }
    }
}

TEST(MeshShapes, ProjectedUvsAreMetresAcrossEachFace) {
    // Three different edge lengths, so that a projection along the wrong axis or with swapped
    // coordinates gives other numbers.
    MeshPtr box = BevelledBox({2, 4, 6}, 0.0f);
    ProjectUvs(*box, 2.0f);
    ASSERT_EQ(box->uvs.size(), box->vertices.size());
    for (size_t i = 0; i < box->vertices.size(); ++i) {
        // One unit of texture covers 2 m, hence the division. Opposite faces are expected to
        // project alike, so the sign of the normal is dropped.
        Vector3 p = box->vertices[i] / 2.0f, n = glm::abs(box->normals[i]);
        // Without a bevel each normal lies along one axis, so a threshold of 0.5 picks the face.
        // The corner (1, 2, 3) gets (1.5, 1) on an X face, (0.5, 1) on a Z face and (0.5, 1.5) on
        // a Y face.
        Vector2 expected = n.x > 0.5f   ? Vector2(p.z, p.y)
                           : n.z > 0.5f ? Vector2(p.x, p.y)
                                        : Vector2(p.x, p.z);
        EXPECT_NEAR(box->uvs[i].x, expected.x, 1e-5f);
        EXPECT_NEAR(box->uvs[i].y, expected.y, 1e-5f);
    }
}

TEST(ModelBuilder, PlacesPaintsAndKeepsMirroredPartsFacingOut) {
    ModelBuilder b("test");
    MeshPtr cube = BevelledBox({1, 1, 1}, 0.0f);
    b.Add(cube, ModelBuilder::At({5, 0, 0}), {1, 0, 0, 1});
    // The scale of -2 along x both doubles and mirrors the cube. Mirroring reverses the winding,
    // so the builder has to turn the triangles round again.
    b.Add(cube, ModelBuilder::At({-5, 0, 0}, {0, 0, 0}, {-2, 1, 1}), {0, 0, 1, 1});
    MeshPtr model = b.Finish();
    ASSERT_EQ(model->colors.size(), model->vertices.size());
    // Parts are appended in the order they are added, so the first vertex belongs to the red cube
    // and the last to the blue one.
    EXPECT_EQ(model->colors.front(), Color(1, 0, 0, 1));
    EXPECT_EQ(model->colors.back(), Color(0, 0, 1, 1));
    EXPECT_NEAR(model->vertices.front().x, 5.0f, 0.5f + 1e-5f);
    // The cubes enclose 1 and 2 cubic metres. If the mirrored one faced inwards it would count
    // negative and the sum would be -1.
    EXPECT_NEAR(SignedVolume(*model), 1.0f + 2.0f, 1e-3f) << "a mirrored copy turned inside out";
    EXPECT_EQ(FlippedShare(*model), 0.0f);
}

// The box around every vertex, as min and max corners.
std::pair<Vector3, Vector3> Extent(const Mesh& mesh) {
    // The corners start inside out, so the first vertex replaces both. A mesh without vertices
    // would return them in that state.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& v : mesh.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
    return {lo, hi};
}

TEST(CoarseShapes, RoundAndBevelledShapesComeOutCoarseOnlyWhileInForce) {
    std::vector<Vector2> drum{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Both full-detail sizes are measured before the scope below opens, as the yardstick for the
    // coarse shapes and for the return to normal afterwards.
    size_t fine = Lathe(drum, 32)->indices.size();
    size_t bevelled = BevelledBox({1, 1, 1}, 0.1f)->indices.size();
    {
        // Shapes built while this object lives come out coarse. Its destruction at the closing
        // brace ends that, so the braces are part of the test.
        CoarseShapes coarse;
        // Index counts grow in step with the sides, so a quarter of the indices means that 32
        // sides became 8.
        EXPECT_EQ(Lathe(drum, 32)->indices.size() * 4, fine);
        EXPECT_EQ(Lathe(drum, 8)->indices.size(), Lathe(drum, 6)->indices.size())
            << "fewer than six sides no longer reads as round";
        // Dividing by 32 gives the indices of one side. Four sides asked for stay four: the
        // minimum of six must not raise them.
        EXPECT_EQ(Lathe(drum, 4)->indices.size(), fine / 32 * 4) << "never more sides than asked";
        // Six faces of two triangles with three indices each: the bevel has been left out
        // altogether.
        EXPECT_EQ(BevelledBox({1, 1, 1}, 0.1f)->indices.size(), 36u);
        ModelBuilder b("parts");
        b.Add(BevelledBox({0.1f, 0.1f, 0.1f}, 0.0f), ModelBuilder::At({}), {1, 1, 1, 1});
        EXPECT_EQ(b.vertexCount(), 0u) << "a part smaller than a hand was kept";
        // The scale stretches the same 0.1 m cube to 0.3 m along x, so a part must be judged by
        // its longest side after placing, not by the mesh as it came in.
        b.Add(BevelledBox({0.1f, 0.1f, 0.1f}, 0.0f), ModelBuilder::At({}, {}, {3, 1, 1}),
              {1, 1, 1, 1});
        EXPECT_GT(b.vertexCount(), 0u) << "a thin but long part (a rail) went missing";
    }
    EXPECT_EQ(Lathe(drum, 32)->indices.size(), fine) << "still coarse after the scope ended";
    EXPECT_EQ(BevelledBox({1, 1, 1}, 0.1f)->indices.size(), bevelled);
}

TEST(ModelLibrary, VehicleFarTwinsKeepTheirOutline) {
    for (const char* name : {"SteamEngineDriveWheels", "SteamEngineLeadingWheels", "Bogie",
                             "EngineArmour", "DieselEngineWindows", "RailbusWindows"}) {
        SCOPED_TRACE(name);
        MeshPtr mesh = ModelMesh(name), far = ModelMesh(std::string(name) + "@far");
        ASSERT_TRUE(mesh && far);
        auto [lo, hi] = Extent(*mesh);
        auto [farLo, farHi] = Extent(*far);
        // A tenth of a metre is about a pixel where far twins begin.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(farLo[axis], lo[axis], 0.1f) << "axis " << axis;
            EXPECT_NEAR(farHi[axis], hi[axis], 0.1f) << "axis " << axis;
        }
        // Colours are compared exactly, without their alpha. The far twin may lack some of the
        // near model's colours but may not bring in new ones, which would show as a change of
        // colour at the switch.
        std::set<std::tuple<float, float, float>> colours, farColours;
        for (const Color& c : mesh->colors) colours.insert({c.x, c.y, c.z});
        for (const Color& c : far->colors) farColours.insert({c.x, c.y, c.z});
        for (const auto& c : farColours) EXPECT_TRUE(colours.count(c)) << "a colour of its own";
    }
}

TEST(ModelLibrary, EveryModelIsWellFormedSharedAndLighterFar) {
    std::vector<std::string> names = ModelNames();
    for (const char* wanted :
         {"SteamEngine", "SteamEngineDriveWheels", "Coach", "BoxWagon", "TankWagon", "Bogie",
          "PineTree", "OakTree", "BirchTree", "Rock", "Cottage", "Barn", "RoadCarBody", "TruckCab",
          "DieselEngine", "Railbus", "StationPlatform", "StationCanopy", "SignalPost"}) {
        EXPECT_TRUE(IsModelName(wanted)) << wanted;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        MeshPtr mesh = ModelMesh(name);
        ASSERT_TRUE(mesh);
        // Comparing the pointers, not the contents, proves that a second request returns the mesh
        // already built.
        EXPECT_EQ(ModelMesh(name), mesh) << "built again instead of shared";
        ASSERT_FALSE(mesh->indices.empty());
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
        // Index range and array sizes are asserted, not just expected, because FlippedShare below
        // reads vertices and normals through these indices unchecked.
        for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
        for (const Vector3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        // Noise-dented foliage may fold a sliver or two; anything more is a flipped part.
        EXPECT_LT(FlippedShare(*mesh), 0.02f);
        // A far twin is optional. Where there is one it needs less than a third of the indices:
        // below 300 for a model of 900.
        if (MeshPtr far = ModelMesh(name + "@far")) {
            EXPECT_LT(far->indices.size() * 3, mesh->indices.size())
                << "the far twin is not much lighter";
        }
    }
    EXPECT_EQ(ModelMesh("NoSuchModel"), nullptr);
}

}  // namespace
