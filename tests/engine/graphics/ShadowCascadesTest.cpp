// Where the shadow maps lie and what the frustum lets through: slices that cover the view
// out to the shadow distance, maps whose size never changes as the view turns and that move
// in whole texels, and spheres in and out of view.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Frustum.h"
#include "engine/graphics/ShadowCascades.h"

using namespace engine;

namespace {

const Vector3 kSun = math::Normalized({0.4f, -1.0f, 0.3f});

Vector2 Texel(const ShadowCascade& c, const Vector3& world, int resolution) {
    Vector4 clip = c.clipFromWorld * Vector4(world, 1.0f);
    return Vector2(clip.x, clip.y) * (resolution * 0.5f);
}

TEST(ShadowCascades, SlicesCoverTheViewNearerOnesFiner) {
    ShadowView view;
    auto cascades = ComputeShadowCascades(view, kSun, 3, 150.0f, 1024);
    ASSERT_EQ(cascades.size(), 3u);
    EXPECT_FLOAT_EQ(cascades.front().nearDistance, view.nearPlane);
    EXPECT_NEAR(cascades.back().farDistance, 150.0f, 1e-3f);
    for (size_t i = 1; i < cascades.size(); ++i) {
        EXPECT_FLOAT_EQ(cascades[i].nearDistance, cascades[i - 1].farDistance);
        EXPECT_GT(cascades[i].texelSize, cascades[i - 1].texelSize);
    }
    EXPECT_TRUE(ComputeShadowCascades(view, kSun, 0, 150.0f, 1024).empty());
    EXPECT_TRUE(ComputeShadowCascades(view, kSun, 2, 0.1f, 1024).empty())
        << "distance inside the near plane";
    // A sun straight down has no 'up' of its own; the maps must still be sound.
    for (const ShadowCascade& c : ComputeShadowCascades(view, {0, -1, 0}, 2, 100.0f, 512)) {
        EXPECT_FALSE(std::isnan(c.clipFromWorld[0][0]));
    }
}

TEST(ShadowCascades, TurningKeepsTheSizeAndMovingShiftsWholeTexels) {
    const int resolution = 1024;
    ShadowView view;
    view.position = {10.0f, 3.0f, 5.0f};
    auto before = ComputeShadowCascades(view, kSun, 2, 120.0f, resolution);
    ShadowView turned = view;
    turned.rotation = math::Euler(8.0f, 73.0f, 0.0f);
    auto after = ComputeShadowCascades(turned, kSun, 2, 120.0f, resolution);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(before[i].texelSize, after[i].texelSize);

    // A fixed point of the world lands on the same place within its texel as the view walks.
    const Vector3 post{13.37f, 0.5f, 21.7f};
    for (float step : {0.013f, 0.21f, 1.7f}) {
        ShadowView moved = view;
        moved.position += Vector3(step, 0.0f, step * 0.5f);
        auto shifted = ComputeShadowCascades(moved, kSun, 2, 120.0f, resolution);
        for (size_t i = 0; i < before.size(); ++i) {
            Vector2 d = Texel(shifted[i], post, resolution) - Texel(before[i], post, resolution);
            EXPECT_NEAR(d.x, std::round(d.x), 2e-2f) << "step " << step << " cascade " << i;
            EXPECT_NEAR(d.y, std::round(d.y), 2e-2f) << "step " << step << " cascade " << i;
        }
    }
}

TEST(Frustum, SpheresInsideStraddlingAndOutside) {
    Matrix4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    Matrix4 view = glm::lookAt(Vector3(0.0f), Vector3(0, 0, -1), Vector3(0, 1, 0));
    Frustum f(projection * view);
    struct Case {
        Vector3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, -50}, 1.0f, true},    {{0, 0, 50}, 1.0f, false},      // ahead, behind
        {{200, 0, -50}, 1.0f, false}, {{200, 0, -50}, 190.0f, true},  // aside, straddling
        {{0, 0, -600}, 10.0f, false}, {{0, 0, -0.1f}, 0.5f, true},    // past far, at the eye
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Intersects({c.centre, c.radius}), c.seen) << c.centre.x << "," << c.centre.z;
}

TEST(Frustum, MeshSpheresFollowTheirPlacement) {
    Mesh mesh;
    mesh.vertices = {{-1, 0, 0}, {3, 0, 0}, {1, 2, 0}};
    BoundingSphere s = MeshBoundingSphere(mesh);
    for (const Vector3& v : mesh.vertices) EXPECT_LE(glm::length(v - s.centre), s.radius + 1e-5f);
    Matrix4 m = glm::scale(glm::translate(Matrix4(1.0f), Vector3(10, 0, 0)), Vector3(1, 3, 1));
    BoundingSphere moved = TransformSphere(s, m);
    EXPECT_NEAR(moved.centre.x, s.centre.x + 10.0f, 1e-5f);
    EXPECT_NEAR(moved.radius, s.radius * 3.0f, 1e-5f);
}

}  // namespace
