// Long meshes cut into runs the renderer can leave out one by one.
#include <gtest/gtest.h>

#include "engine/graphics/MeshClusters.h"

using engine::MeshCluster;
using engine::SplitIntoClusters;
using engine::Vector3;

namespace {

// A strip of `quads` unit quads along +X, two triangles each, as a track is built.
void Strip(int quads, std::vector<Vector3>& vertices, std::vector<uint32_t>& indices) {
    for (int i = 0; i <= quads; ++i) {
        vertices.push_back({static_cast<float>(i), 0.0f, 0.0f});
        vertices.push_back({static_cast<float>(i), 0.0f, 1.0f});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(quads); ++i) {
        uint32_t a = 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

TEST(MeshClusters, RunsCoverEveryTriangleOnceAndBoundTheirOwnPartOfTheStrip) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    Strip(500, vertices, indices);  // 1,000 triangles, 500 m long
    indices.push_back(0);           // a stray index that makes no triangle
    std::vector<MeshCluster> clusters = SplitIntoClusters(vertices, indices, 64);
    ASSERT_EQ(clusters.size(), 16u);  // 15 full runs and one of 40 triangles
    uint32_t next = 0;
    for (const MeshCluster& c : clusters) {
        EXPECT_EQ(c.firstIndex, next);
        EXPECT_LE(c.indexCount, 64u * 3);
        EXPECT_EQ(c.indexCount % 3, 0u);
        next += c.indexCount;
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            float d = glm::length(vertices[indices[i]] - c.bounds.centre);
            EXPECT_LE(d, c.bounds.radius + 1e-4f);
        }
        // 32 quads of the strip: a sphere some 16 m across, not the whole strip's 250 m.
        EXPECT_LT(c.bounds.radius, 17.0f);
    }
    EXPECT_EQ(next, 3000u);
    EXPECT_EQ(clusters.back().indexCount, 40u * 3);
}

TEST(MeshClusters, AMeshOfOneRunOrLessIsLeftWhole) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    Strip(32, vertices, indices);
    EXPECT_TRUE(SplitIntoClusters(vertices, indices, 64).empty());
    EXPECT_TRUE(SplitIntoClusters(vertices, {}, 64).empty());
    EXPECT_EQ(SplitIntoClusters(vertices, indices, 63).size(), 2u);
}

}  // namespace
