// Screenshots under a real (or virtual) display: what a player would see of the demo scene.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "app/ironway/Client.h"
#include "app/ironway/ClientDemoScene.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshTexture.h"
#include "engine/graphics/PrimitiveMeshes.h"
#include "engine/graphics/RenderQuality.h"
#include "engine/render/PngWriter.h"
#include "tests/engine/render/PngReader.h"

using testing_support::PngImage;

namespace {

// The renderer needs a display; CI gives it a virtual one (xvfb-run).
bool DisplayAvailable(std::string& reason) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    SDL_Quit();
    return true;
}

std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("ironway_") + name + ".png"))
        .string();
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!DisplayAvailable(reason)) {
            GTEST_SKIP() << "no display to render on (" << reason
                         << "); run the tests under xvfb-run to include the renderer";
        }
    }

    PngImage Shoot(const char* name, const client::PrepareWorld& prepare, int frames = 10) {
        runner::Options options;
        options.screenshot = TempPng(name);
        options.frames = frames;
        std::remove(options.screenshot.c_str());
        EXPECT_EQ(client::RunClient(options, prepare), 0);
        PngImage image = testing_support::ReadPng(options.screenshot);
        EXPECT_TRUE(image.ok) << image.error;
        std::remove(options.screenshot.c_str());
        return image;
    }
};

size_t DistinctColours(const PngImage& image) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 7) {
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    return colours.size();
}

TEST_F(Screenshot, DemoSceneShowsSkyGroundTrainAndWidgets) {
    PngImage image =
        Shoot("demo", [](engine::World& world) { return client::BuildClientDemoScene(world); });
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    EXPECT_GT(DistinctColours(image), 200u) << "the picture is nearly blank";
    // Blue sky along the top, green ground along the bottom left.
    const uint8_t* sky = image.At(640, 10);
    EXPECT_GT(sky[2], sky[0] + 40);
    const uint8_t* ground = image.At(100, 650);
    EXPECT_GT(ground[1], ground[0] + 20);
    EXPECT_GT(ground[1], ground[2] + 20);
    // The health bar's fill (0.1, 0.8, 0.25) at 70 %: its colour inside, the dark back beyond.
    // The bar sits 20 px from the top left, 300 x 28, inset 3 px.
    const uint8_t* fill = image.At(60, 34);
    EXPECT_NEAR(fill[0], 26, 2);
    EXPECT_NEAR(fill[1], 204, 2);
    EXPECT_NEAR(fill[2], 64, 2);
    const uint8_t* empty = image.At(300, 34);
    EXPECT_LT(empty[1], 80) << "the fill runs past its amount";
}

TEST_F(Screenshot, NightSkyIsDarkAndAFailedPrepareWritesNothing) {
    PngImage night = Shoot(
        "night", [](engine::World& world) { return client::BuildClientDemoScene(world, true); }, 3);
    ASSERT_TRUE(night.ok);
    const uint8_t* sky = night.At(640, 10);
    EXPECT_LT(sky[0] + sky[1] + sky[2], 120);

    runner::Options options;
    options.screenshot = TempPng("refused");
    options.frames = 1;
    std::remove(options.screenshot.c_str());
    int status = client::RunClient(options, [](engine::World&) -> engine::Result<void> {
        return engine::Error{"scene refused"};
    });
    EXPECT_NE(status, 0);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

// Low shades once a vertex and draws the sky from a coarse grid; by day and by night the
// picture must stay the one the full shading draws at the same level, not darker, brighter
// or missing what stands in it.
TEST_F(Screenshot, LowQualityShadingKeepsTheLookOfTheFullShading) {
    engine::RenderQuality cheap, full;
    ASSERT_TRUE(engine::RenderQuality::Named("low", cheap));
    full = cheap;
    full.vertexLighting = false;
    for (bool night : {false, true}) {
        auto demo = [night](engine::World& world) {
            return client::BuildClientDemoScene(world, night);
        };
        engine::RenderQuality::Override(full);
        PngImage reference = Shoot("full", demo, 3);
        engine::RenderQuality::Override(cheap);
        PngImage low = Shoot("cheap", demo, 3);
        engine::RenderQuality::Override("");
        ASSERT_TRUE(reference.ok && low.ok);
        ASSERT_EQ(low.rgba.size(), reference.rgba.size());
        // Over 16 x 16 blocks, so that a softer edge counts little and a wrong colour or a
        // hole a lot.
        double worst = 0.0, total = 0.0;
        int blocks = 0;
        for (int by = 0; by < reference.height / 16; ++by) {
            for (int bx = 0; bx < reference.width / 16; ++bx) {
                double diff = 0.0;
                for (int y = by * 16; y < by * 16 + 16; ++y) {
                    for (int x = bx * 16; x < bx * 16 + 16; ++x) {
                        for (int c = 0; c < 3; ++c) diff += low.At(x, y)[c] - reference.At(x, y)[c];
                    }
                }
                diff = std::abs(diff) / (16 * 16 * 3);
                worst = std::max(worst, diff);
                total += diff;
                ++blocks;
            }
        }
        EXPECT_LT(total / blocks, 3.0) << (night ? "night" : "day");
        EXPECT_LT(worst, 25.0) << (night ? "night" : "day");
    }
}

// A quad 2 m across, 3 m in front of the camera, wearing a picture of four coloured
// quarters (nearest sampling, so each quarter is one colour to its edge), unlit; the left
// third of it again without the picture, white.
engine::Result<void> TexturedQuadScene(engine::World& world) {
    engine::GameObject* camera = world.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -3.0f});
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->clearFlags = "SolidColor";
    lens->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};

    auto picture = std::make_shared<engine::TextureImage>();
    picture->width = picture->height = 2;
    // Bottom row first: red, green; then blue, white.
    picture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto texture = std::make_shared<engine::MeshTexture>();
    texture->image = picture;
    texture->sampler.magnify = texture->sampler.minify = engine::TextureSampler::kNearest;
    auto quad = std::make_shared<engine::Mesh>(*engine::PrimitiveMesh("quad"));
    quad->surfaces.push_back({0, static_cast<uint32_t>(quad->indices.size()), texture});

    engine::Material unlit;
    unlit.unlit = true;
    for (bool textured : {true, false}) {
        engine::GameObject* object = world.CreateGameObject(textured ? "Picture" : "Plain");
        object->transform().SetPosition({textured ? 0.0f : -2.2f, 0.0f, 0.0f});
        object->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        auto* filter = object->AddComponent<engine::MeshFilter>();
        filter->SetMesh(textured ? quad : engine::PrimitiveMesh("quad"));
        object->AddComponent<engine::MeshRenderer>()->material = unlit;
    }
    return {};
}

// The picture's colours land where its texture coordinates put them, in the full shading
// and in the low level's vertex-lit one, and a mesh without a picture stays plain white.
TEST_F(Screenshot, ATexturedMeshShowsItsPictureInEveryShading) {
    engine::RenderQuality low, full;
    ASSERT_TRUE(engine::RenderQuality::Named("low", low));
    ASSERT_TRUE(engine::RenderQuality::Named("high", full));
    for (const engine::RenderQuality& quality : {full, low}) {
        SCOPED_TRACE(quality.vertexLighting ? "vertex-lit" : "full");
        engine::RenderQuality::Override(quality);
        PngImage image = Shoot("textured", TexturedQuadScene, 3);
        engine::RenderQuality::Override("");
        ASSERT_TRUE(image.ok);
        // The quad spans about 208 pixels each way from the centre of the 1280 x 720 frame.
        struct Quarter {
            int x, y;
            bool r, g, b;
        } quarters[] = {
            {540, 460, true, false, false},  // bottom left: red
            {740, 460, false, true, false},  // bottom right: green
            {540, 260, false, false, true},  // top left: blue
            {740, 260, true, true, true},    // top right: white
        };
        for (const Quarter& q : quarters) {
            const uint8_t* p = image.At(q.x, q.y);
            SCOPED_TRACE(::testing::Message() << "at " << q.x << ", " << q.y << ": " << int(p[0])
                                              << " " << int(p[1]) << " " << int(p[2]));
            EXPECT_EQ(p[0] > 150, q.r);
            EXPECT_EQ(p[1] > 150, q.g);
            EXPECT_EQ(p[2] > 150, q.b);
            EXPECT_TRUE(p[0] > 150 || p[0] < 20);
            EXPECT_TRUE(p[1] > 150 || p[1] < 20);
            EXPECT_TRUE(p[2] > 150 || p[2] < 20);
        }
        // The plain quad, left of the picture (its right edge at -1.2 m), is white, as
        // bright as the picture's white quarter.
        const uint8_t* plain = image.At(300, 360);
        const uint8_t* white = image.At(740, 260);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(plain[c], white[c], 2) << c;
    }
}

TEST(PngWriter, WritesWhatTheReaderReadsBack) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 50), uint8_t(y * 100), 7, 255});
    }
    PngImage image = testing_support::DecodePng(engine::EncodePng(5, 3, rgba));
    ASSERT_TRUE(image.ok) << image.error;
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.rgba, rgba);
    // A file that cannot be written is an error naming it, not a silent success.
    auto bad = engine::WritePng("/nonexistent-dir/shot.png", 5, 3, rgba);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("/nonexistent-dir/shot.png"), std::string::npos);
    EXPECT_FALSE(engine::WritePng(TempPng("short"), 5, 3, {1, 2, 3}).ok());
}

}  // namespace

namespace {

int gFramesBeforeQuit = 0;

// Asks the game to end after a few frames, the way a menu's quit button does.
class QuitAfterFrames : public engine::Component {
public:
    void Update() override {
        if (++gFramesBeforeQuit == 5) engine::device::Quit();
    }
};

TEST_F(Screenshot, PlayRunsUntilTheGameQuitsAndEndsCleanly) {
    runner::Options options;
    options.store = ":memory:";
    gFramesBeforeQuit = 0;
    int status = client::RunClient(options, [](engine::World& world) -> engine::Result<void> {
        world.CreateGameObject("Quitter")->AddComponent<QuitAfterFrames>();
        return client::BuildClientDemoScene(world);
    });
    EXPECT_EQ(status, 0);
    // The request is read after the frame that made it: no frame runs after it.
    EXPECT_EQ(gFramesBeforeQuit, 5);
}

}  // namespace
