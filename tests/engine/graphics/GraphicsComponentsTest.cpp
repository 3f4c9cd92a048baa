// The drawing components' behaviour without a window: cameras, skies, trails, bursts, fields.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleBurst.h"
#include "engine/graphics/PatternTexture.h"
#include "engine/graphics/PrimitiveMeshes.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/graphics/Skybox.h"
#include "engine/graphics/Terrain.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/ui/Screen.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The tests build small worlds through TestWorld, put drawing components on objects and check what
// their public calls return. Some step the world by frames or seconds, because trails, bursts and
// destruction move on with it. Cameras, lights and the current sky are looked up through static
// calls, so those tests change components or objects and then look again. SetField writes a field
// through its registered FieldInfo and passes this class as the context, in which no object
// reference is ever found; the fields set here are plain strings and need none.
class NoReferences final : public FieldContext {
public:
    // The callback is dropped without being called, so a setter that waits for an object would
    // never receive one.
    void ResolveObject(const std::string&, std::function<void(GameObject*)>) override {}
    GameObject* FindNow(const std::string&) override { return nullptr; }
};

// Goes through the type's registered setter instead of the member, so the setter's own checks run
// and a FieldError reaches the caller. A failed ASSERT returns from this helper only; the calling
// test carries on.
void SetField(Component& component, const char* field, const json& value) {
    NoReferences context;
    const FieldInfo* info = component.type()->FindField(field);
    ASSERT_NE(info, nullptr) << field;
    // The setter is given the pointer that the type's self() makes from the component, not the
    // Component pointer itself.
    info->set(component.type()->self(&component), value, context);
}

TEST(Camera, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    TestWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = w.CreateWith<Camera>("First");
    auto* second = w.CreateWith<Camera>("Second");
    EXPECT_EQ(Camera::main(), first);
    // The tag must outrank order: First was created earlier and was the main camera until now.
    second->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // An inactive object rules its camera out just as a disabled component does, so no candidate
    // is left.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Second is enabled again so that it would be the main camera if it were still alive; only its
    // destruction, given a frame to take effect, explains the null that follows.
    second->SetEnabled(true);
    w.world().Destroy(&second->gameObject());
    w.Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ScreenPointsAndRaysAgree) {
    TestWorld w;
    // Fixes the screen centre at (400, 300). The size is shared by all tests, so Reset must run at
    // the end; the checks between are EXPECTs, which don't return early.
    Screen::SetResolution(800, 600);
    auto* camera = w.CreateWith<Camera>("Cam");
    camera->transform().SetPosition({1.0f, 2.0f, -10.0f});
    // With a yaw, the camera's forward is not the world's Z axis, so code that confused the two
    // would fail here.
    camera->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});

    // A point straight ahead lands in the middle of the screen, its z the distance.
    Vector3 ahead = camera->transform().position() + camera->transform().forward() * 7.0f;
    Vector3 screen = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 400.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 300.0f, 1e-2f);
    EXPECT_NEAR(screen.z, 7.0f, 1e-4f);

    // Up and right on screen are up and right in the world; behind the camera z < 0.
    Vector3 upRight = ahead + camera->transform().up() + camera->transform().right();
    Vector3 s2 = camera->WorldToScreenPoint(upRight);
    EXPECT_GT(s2.x, 400.0f);
    EXPECT_GT(s2.y, 300.0f);
    EXPECT_LT(
        camera->WorldToScreenPoint(camera->transform().position() - camera->transform().forward())
            .z,
        0.0f);

    // The ray through that screen point passes through the world point, from the near plane.
    Ray ray = camera->ScreenPointToRay(s2);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    Vector3 toPoint = upRight - ray.origin;
    // The direction has unit length, so the length of this cross product is the point's distance
    // from the ray's line.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.0f, 1e-3f);
    // Depth is measured along the camera's forward, not along the slanted ray, so the dot product
    // should equal the near distance exactly.
    EXPECT_NEAR(
        glm::dot(ray.origin - camera->transform().position(), camera->transform().forward()),
        camera->nearClipPlane, 1e-4f);
    // And ScreenToWorldPoint inverts WorldToScreenPoint.
    Vector3 back = camera->ScreenToWorldPoint(s2);
    EXPECT_NEAR(glm::distance(back, upRight), 0.0f, 1e-3f);
    Screen::Reset();
}

TEST(Camera, SceneFieldsRejectUnknownValues) {
    TestWorld w;
    auto* camera = w.CreateWith<Camera>("Cam");
    SetField(*camera, "clearFlags", "SolidColor");
    EXPECT_EQ(camera->clearFlags, "SolidColor");
    // A refused value must throw and leave the earlier one in place.
    EXPECT_THROW(SetField(*camera, "clearFlags", "Depth"), FieldError);
    EXPECT_EQ(camera->clearFlags, "SolidColor");

    auto* filter = w.CreateWith<MeshFilter>("Box");
    SetField(*filter, "primitive", "sphere");
    // Compares pointers: the filter hands out the shared primitive, not a copy of it.
    EXPECT_EQ(filter->sharedMesh(), PrimitiveMesh("sphere"));
    EXPECT_THROW(SetField(*filter, "primitive", "sphear"), FieldError);
    EXPECT_EQ(filter->primitive, "sphere");
    // A generated mesh wins over the primitive.
    auto own = std::make_shared<Mesh>();
    filter->SetMesh(own);
    EXPECT_EQ(filter->sharedMesh(), own);
}

TEST(RenderSettings, SwitchesBetweenNamedSkies) {
    TestWorld w;
    EXPECT_EQ(RenderSettings::activeSkybox().name, "Day");  // a scene without settings
    auto* settings = w.CreateWith<RenderSettings>("Env");
    settings->SetSkybox("Night");
    EXPECT_EQ(RenderSettings::activeSkybox().name, "Night");
    EXPECT_LT(RenderSettings::activeSkybox().topColor.z, 0.2f);

    // Copying Day fills in the remaining fields; the new name is what SetSkybox looks up.
    Skybox dusk = Skybox::Day();
    dusk.name = "Dusk";
    dusk.topColor = {0.5f, 0.2f, 0.3f, 1.0f};
    settings->skyboxes.push_back(dusk);
    settings->SetSkybox("Dusk");
    EXPECT_EQ(RenderSettings::activeSkybox().topColor, dusk.topColor);

    // An unknown name is logged and the current choice stays.
    settings->SetSkybox("Dawn");
    EXPECT_EQ(settings->skybox, "Dusk");
    EXPECT_TRUE(w.Logged("RenderSettings: no skybox named \"Dawn\""));
    // Registered, so a scenario or a button can switch the sky by name.
    EXPECT_TRUE(CallMethod(*settings, "SetSkybox", {"Night"}));
    EXPECT_EQ(settings->skybox, "Night");
}

TEST(Skybox, FacesLookAlongTheirAxesAndTheGradientRunsGroundToZenith) {
    // The order is the face numbering: 0 is +X, 1 is -X, 2 is +Y, and so on to 5 for -Z. The
    // middle of a face, (0.5, 0.5), must look straight along its axis.
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face) {
        EXPECT_NEAR(glm::distance(Skybox::FaceDirection(face, 0.5f, 0.5f), axes[face]), 0.0f,
                    1e-5f);
    }
    Skybox sky = Skybox::Day();
    // Clouds are off so that the samples can be compared with the plain gradient colours.
    sky.clouds = 0.0f;
    EXPECT_NEAR(glm::distance(sky.Sample({0, 1, 0}), sky.topColor), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(sky.Sample({1, 0, 0}), sky.horizonColor), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(sky.Sample({0, -1, 0}), sky.groundColor), 0.0f, 1e-4f);
    std::vector<uint8_t> face = sky.BakeFace(2, 8);
    ASSERT_EQ(face.size(), 8u * 8u * 4u);
    // Four bytes per pixel, so byte 3 is the first pixel's alpha, fully opaque.
    EXPECT_EQ(face[3], 255);
}

TEST(PatternTexture, GeneratesKnownPatternsOnly) {
    for (std::string_view name : PatternNames()) {
        auto pattern = GeneratePattern(name, 32);
        ASSERT_TRUE(pattern) << name;
        ASSERT_EQ(pattern->values.size(), 32u * 32u);
        // The size check above guarantees a non-empty range, so both iterators can be
        // dereferenced.
        auto [lo, hi] = std::minmax_element(pattern->values.begin(), pattern->values.end());
        EXPECT_LT(*lo, *hi) << name << " is flat";
    }
    EXPECT_FALSE(GeneratePattern("marble"));
    EXPECT_FALSE(GeneratePattern("checker", 0));
}

TEST(TrailRenderer, RecordsWhereItsObjectWasForItsTime) {
    TestWorld w(0.1);
    auto* trail = w.CreateWith<TrailRenderer>("Spark");
    trail->time = 0.5f;
    for (int i = 0; i < 10; ++i) {
        trail->transform().SetPosition({i * 1.0f, 0.0f, 0.0f});
        w.Frames(1);
    }
    // Half a second of 0.1 s frames: the last five or six positions, oldest first.
    ASSERT_GE(trail->points().size(), 5u);
    // Five or six, because the point that is just 0.5 s old may fall on either side of the limit.
    ASSERT_LE(trail->points().size(), 6u);
    EXPECT_EQ(trail->points().back().position, Vector3(9, 0, 0));
    EXPECT_LT(trail->points().front().position.x, trail->points().back().position.x);
    // Standing still adds nothing; after `time` the trail is gone.
    w.Frames(10);
    EXPECT_LE(trail->points().size(), 1u);
    // While emitting, one point may remain under a resting object; with emission off, that one
    // must expire too.
    trail->emitting = false;
    w.Frames(10);
    EXPECT_TRUE(trail->points().empty());
}

TEST(ParticleBurst, SpawnsKindsThatFadeAndRemoveThemselves) {
    TestWorld w;
    GameObject* flash = ParticleBurst::Spawn("MuzzleFlash", {1, 2, 3}, {0, 0, 1});
    ASSERT_NE(flash, nullptr);
    auto* burst = flash->GetComponent<ParticleBurst>();
    std::vector<ParticleBurst::Sprite> sprites;
    burst->CollectSprites(sprites);
    EXPECT_EQ(sprites.size(), static_cast<size_t>(burst->count));
    EXPECT_EQ(sprites[0].position, Vector3(1, 2, 3));  // age 0: all at the muzzle
    // The Ref reads as null once the object is destroyed, whereas the raw pointers flash and burst
    // must not be used after the wait.
    Ref<GameObject> handle = flash;
    w.Seconds(burst->lifetime + 0.1);
    EXPECT_EQ(handle, nullptr);

    EXPECT_EQ(ParticleBurst::Spawn("Confetti", {0, 0, 0}), nullptr);
    EXPECT_TRUE(w.Logged("ParticleBurst: unknown kind \"Confetti\""));
    // A refused kind must not leave an object of that name in the scene.
    EXPECT_EQ(GameObject::Find("Confetti"), nullptr);
}

TEST(ParticleBurst, SpritesFollowFromSeedAndAgeAlone) {
    TestWorld w;
    // Each call adds a new burst to the same world and runs 30 frames, so the three are collected
    // at equal ages but at different world times: after 30, 60 and 90 frames.
    auto collect = [&](int seed) {
        auto* burst = w.CreateWith<ParticleBurst>("Smoke");
        burst->ApplyPreset("Smoke");
        burst->seed = seed;
        // Keeps the object alive however short the preset's lifetime, so burst is still valid when
        // its sprites are collected. Set after ApplyPreset, as is the seed, so the preset can't
        // overwrite it.
        burst->destroyWhenDone = false;
        w.Frames(30);
        std::vector<ParticleBurst::Sprite> sprites;
        burst->CollectSprites(sprites);
        return sprites;
    };
    auto a = collect(4), b = collect(4), c = collect(5);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
    // Smoke rises (negative gravity) and is drawn blended, not added.
    EXPECT_FALSE(a[0].additive);
}

TEST(Terrain, FillsItsMeshFilterAndAnswersGroundHeight) {
    TestWorld w;
    GameObject* ground = w.Create("Ground");
    // The offset separates world from local coordinates: world x 100 is local 0, and the object's
    // height of 5 is added to the field's own.
    ground->transform().SetPosition({100.0f, 5.0f, 0.0f});
    auto* terrain = ground->AddComponent<Terrain>();  // Awake builds with the defaults
    auto* filter = ground->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->sharedMesh());
    // The default grid has 65 vertices a side, 4,225 in all.
    EXPECT_EQ(filter->sharedMesh()->vertices.size(), 65u * 65u);
    EXPECT_NEAR(terrain->SampleHeight({100.0f, 0.0f, 0.0f}),
                5.0f + terrain->heightField().SampleHeight(0, 0), 1e-4f);
    terrain->columns = 100000;  // clamped, not allocated
    terrain->Rebuild();
    EXPECT_EQ(terrain->heightField().columns, 1025);
}

TEST(SceneGraphics, ListsOnlyActiveEnabledComponents) {
    TestWorld w;
    auto* renderer = w.CreateWith<MeshRenderer>("Box");
    auto* light = w.CreateWith<Light>("Sun");
    auto* graphics = SceneGraphics::current();
    ASSERT_NE(graphics, nullptr);
    // Counts by visiting, so it sees just the components that ForEach passes on.
    auto count = [](const auto& list) {
        int n = 0;
        list.ForEach([&](auto&) { ++n; });
        return n;
    };
    EXPECT_EQ(count(graphics->renderers), 1);
    EXPECT_EQ(Light::sun(), light);
    renderer->SetEnabled(false);
    // The renderer is disabled itself, while the light is left enabled on an inactive object; both
    // must drop out of the lookups.
    light->gameObject().SetActive(false);
    EXPECT_EQ(count(graphics->renderers), 0);
    EXPECT_EQ(Light::sun(), nullptr);
    // Enabling must list the renderer again, once and not twice.
    renderer->SetEnabled(true);
    EXPECT_EQ(count(graphics->renderers), 1);
}

}  // namespace
