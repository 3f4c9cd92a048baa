// A scene that shows what the renderer draws.
#include "app/ironway/ClientDemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleBurst.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SmokePlume.h"
#include "engine/graphics/Terrain.h"
#include "engine/graphics/TrackRibbon.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/harness/ScenarioCommands.h"
#include "engine/scene/SceneLoader.h"

namespace client {

// Circles its object around where it started, so its trail has something to draw.
class ClientDemoOrbit : public engine::Component {
public:
    // Scales the whole offset, height included: at 3 the object circles 3 units out and bobs 0.9
    // up and down, because Update multiplies the vertical 0.3 by it too.
    float radius = 3.0f;
    // At 120 a full turn takes three seconds. A negative value runs the circle the other way.
    float degreesPerSecond = 120.0f;

    // The place the object holds when Start runs becomes the centre for good. Moving it afterwards
    // has no lasting effect, since the next Update sets the position from mCentre again.
    void Start() override { mCentre = transform().position(); }
    void Update() override {
        // The angle comes from the total time, not from steps added up each frame, so the path
        // does not drift and does not depend on the frame rate. At angle 0 the offset is (radius,
        // 0, 0), so the object is never at the centre it started from.
        float a = engine::Time::time() * degreesPerSecond * engine::math::kDeg2Rad;
        // The doubled angle in the height gives two rises and two dips a turn: with radius 3, an
        // eighth of a turn in, sin(90 degrees) is 1 and the object is 0.9 above the centre.
        transform().SetPosition(
            mCentre + engine::Vector3(std::cos(a), 0.3f * std::sin(2 * a), std::sin(a)) * radius);
    }

private:
    // In world space, as read from position(), so a parent that moves later does not carry the
    // circle along.
    engine::Vector3 mCentre{0.0f};
};

// The strings are names of their own, separate from the C++ members: renaming a member leaves its
// registered name as it was.
IRONWAY_COMPONENT(ClientDemoOrbit) {
    r.field("radius", &ClientDemoOrbit::radius);
    r.field("degreesPerSecond", &ClientDemoOrbit::degreesPerSecond);
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;

// Position and scale are local to the parent, so a scaled parent stretches both; without a parent
// they are world values. The monster's eyes depend on this.
GameObject* Shape(engine::World& world, const char* name, const char* primitive, const Vector3& at,
                  const Vector3& scale, const Material& material, GameObject* parent = nullptr) {
    GameObject* object = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->primitive = primitive;
    object->AddComponent<engine::MeshRenderer>()->material = material;
    return object;
}

// An object drawn with one of the models built in code (see ModelLibrary).
GameObject* Model(engine::World& world, const char* name, const char* model, const Vector3& at,
                  const Material& material, GameObject* parent = nullptr) {
    // Takes no scale, unlike Shape: the model keeps the size it was built with, and a caller that
    // wants another sets it on the returned object, as the trees do.
    GameObject* object = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    object->transform().SetLocalPosition(at);
    object->AddComponent<engine::MeshFilter>()->SetModel(model);
    object->AddComponent<engine::MeshRenderer>()->material = material;
    return object;
}

// Everything but the colour stays at the material's defaults; callers add texture, pattern or glow
// to the copy they get back.
Material Plain(Color c) {
    Material m;
    m.color = c;
    return m;
}

// The screen widgets a run shows, with on-screen controls: written as a scene so that it reads
// like the content the game's screens are made of.
const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "HealthBar", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [20, -20], "sizeDelta": [300, 28]}}],
     "children": [
      {"name": "Back", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0.1, 0.1, 0.1, 0.75], "sprite": "rounded"}}]},
      {"name": "Fill", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-6, -6]}},
        {"type": "Image", "fields": {"color": [0.1, 0.8, 0.25, 1], "fillAmount": 0.7}}]},
      {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "TRAIN 70%", "fontSize": 18, "alignment": "MiddleCenter",
                                    "color": [1, 1, 1, 1]}}]}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                           "anchoredPosition": [0, -14], "sizeDelta": [500, 50]}},
      {"type": "Text", "fields": {"text": "<b>IRONWAY</b>", "fontSize": 40, "alignment": "MiddleCenter",
                                  "color": [1, 0.85, 0.3, 1]}}]},
    {"name": "Coins", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                           "anchoredPosition": [-20, -20], "sizeDelta": [260, 30]}},
      {"type": "Text", "fields": {"text": "Coins <color=#ffd24a><b>450</b></color>", "fontSize": 24,
                                  "alignment": "UpperRight", "color": [1, 1, 1, 1]}}]},
    {"name": "Throttle", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                           "anchoredPosition": [0, 60], "sizeDelta": [360, 22]}},
      {"type": "Image", "fields": {"color": [0.1, 0.1, 0.1, 0.7], "sprite": "rounded"}},
      {"type": "Slider", "fields": {"value": 0.4, "fillRect": "./Fill", "handleRect": "./Handle"}}],
     "children": [
      {"name": "Fill", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.4, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0.95, 0.6, 0.15, 1], "sprite": "rounded", "raycastTarget": false}}]},
      {"name": "Handle", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [36, 36]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 1], "sprite": "Knob", "raycastTarget": false}}]},
      {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 0],
                                             "anchoredPosition": [0, 6], "sizeDelta": [0, 24]}},
        {"type": "Text", "fields": {"text": "THROTTLE", "fontSize": 18, "alignment": "LowerCenter",
                                    "color": [1, 1, 1, 0.9]}}]}]},
    {"name": "Headlight", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                           "anchoredPosition": [-260, 160], "sizeDelta": [40, 40]}},
      {"type": "Image", "fields": {"color": [0.1, 0.1, 0.1, 0.7], "sprite": "rounded"}},
      {"type": "Toggle", "fields": {"isOn": true, "graphic": "./Check"}}],
     "children": [
      {"name": "Check", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]}},
        {"type": "Image", "fields": {"color": [0.4, 1, 0.4, 1], "sprite": "Checkmark",
                                     "raycastTarget": false}}]},
      {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                                             "anchoredPosition": [10, 0], "sizeDelta": [140, 0]}},
        {"type": "Text", "fields": {"text": "Headlight", "fontSize": 20, "alignment": "MiddleLeft",
                                    "color": [1, 1, 1, 1]}}]}]},
    {"name": "Horn", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                           "anchoredPosition": [-110, 80], "sizeDelta": [150, 70]}},
      {"type": "Image", "fields": {"color": [0.85, 0.3, 0.2, 0.95], "sprite": "rounded"}},
      {"type": "OnScreenButton", "fields": {"key": "H"}}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "HORN", "fontSize": 26, "alignment": "MiddleCenter",
                                    "color": [1, 1, 1, 1]}}]}]},
    {"name": "Reload", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                           "anchoredPosition": [-110, 190], "sizeDelta": [80, 80]}},
      {"type": "Image", "fields": {"color": [0.3, 0.7, 1, 0.9], "sprite": "circle",
                                   "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.65}}]},
    {"name": "Stick", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                           "anchoredPosition": [150, 150], "sizeDelta": [200, 200]}},
      {"type": "Image", "fields": {"color": [1, 1, 1, 0.22], "sprite": "circle"}},
      {"type": "OnScreenJoystick", "fields": {"knob": "./Knob"}}],
     "children": [
      {"name": "Knob", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [84, 84]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 0.6], "sprite": "circle", "raycastTarget": false}}]}]}
  ]}
]})";

// Sideways place of the track's centre line at a given z. It swings 3 units to either side, one
// full wave taking about 283 units (2 pi times 45). At z = 6 it gives about 0.40.
float TrackX(float z) {
    return 3.0f * std::sin(z / 45.0f);
}
// The slope of TrackX, its derivative by z, so the two must change together or the rails and the
// train would point off the curve. It is steepest at z = 0: 3 / 45, about 0.067, or a turn of just
// under 4 degrees.
float TrackDxDz(float z) {
    return 3.0f / 45.0f * std::cos(z / 45.0f);
}

}  // namespace

// Adds to the world as it stands and clears nothing first. The order matters: the terrain is built
// before anything asks it for a height, and the train exists before its parts and smoke are hung
// on it. The widgets come last, so if their text fails to load the error is returned with the
// scenery already in place.
engine::Result<void> BuildClientDemoScene(engine::World& world, bool night) {
    GameObject* environment = world.CreateGameObject("Environment");
    auto* settings = environment->AddComponent<engine::RenderSettings>();
    settings->fog = true;
    settings->fogColor = night ? Color(0.05f, 0.06f, 0.1f, 1) : Color(0.75f, 0.83f, 0.92f, 1);
    settings->fogStartDistance = 80.0f;
    // Well short of the camera's far plane at 600, so distant things are lost in the fog before
    // the plane can cut them off.
    settings->fogEndDistance = 320.0f;
    // Day keeps the default sky and ambient light; only night replaces them.
    if (night) {
        settings->SetSkybox("Night");
        settings->ambientLight = {0.12f, 0.14f, 0.22f, 1.0f};
    }

    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({night ? 30.0f : 40.0f, -35.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    if (night) {
        light->color = {0.55f, 0.6f, 0.8f, 1.0f};
        light->intensity = 0.35f;
    }

    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({-9.0f, 5.5f, -14.0f});
    // The direction is worked out from where the camera stands, so the position has to be set
    // first.
    camera->transform().LookAt(Vector3(0.0f, 1.5f, 12.0f));
    camera->AddComponent<engine::Camera>()->farClipPlane = 600.0f;

    GameObject* ground = world.CreateGameObject("Ground");
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->columns = terrain->rows = 97;
    terrain->cellSize = 4.0f;
    terrain->height = 18.0f;
    // The track's centre swings at most 3 units from the middle, so this half width of 8 keeps it
    // on the level part. Widening the swing in TrackX means looking at this value too.
    terrain->flatHalfWidth = 8.0f;
    terrain->flatBlend = 30.0f;
    terrain->flatHeight = 0.0f;
    // Comes after the shape fields are set and before the first SampleHeight, so that the trees,
    // the monster and the explosion are placed on the ground these values describe.
    terrain->Rebuild();
    Material grass;
    grass.color = {0.33f, 0.5f, 0.24f, 1.0f};
    grass.texture = "noise";
    grass.patternColor = {0.25f, 0.38f, 0.18f, 1.0f};
    grass.tiling = {0.25f, 0.25f};
    ground->AddComponent<engine::MeshRenderer>()->material = grass;

    // The centre line sits at rail height over the flattened bed.
    std::vector<Vector3> points, tangents;
    // Gives 166 points, both ends included: steps of 2 are exact in a float, so the last one lands
    // on 180 and is not lost to rounding.
    for (float z = -150.0f; z <= 180.0f; z += 2.0f) {
        points.push_back({TrackX(z), 0.6f, z});
        // One tangent for each point, at the same index. The raw vector (slope, 0, 1) is slightly
        // longer than 1, hence the normalizing; its y is 0 because the line stays at one height.
        tangents.push_back(engine::math::Normalized({TrackDxDz(z), 0.0f, 1.0f}));
    }
    GameObject* track = world.CreateGameObject("Track");
    track->AddComponent<engine::TrackRibbon>()->Build(points, tangents);

    // The steam engine, the model the game's own train uses.
    float z0 = 6.0f;
    GameObject* train = world.CreateGameObject("Train");
    // Uses the same curve and the same 0.6 height as the track points, so the train sits on the
    // rails: at z = 6 that is x = 0.40. Moving it along the line only takes another z0.
    train->transform().SetPosition({TrackX(z0), 0.6f, z0});
    train->transform().SetForward({TrackDxDz(z0), 0.0f, 1.0f});
    Material white = Plain({1.0f, 1.0f, 1.0f, 1.0f});
    Model(world, "Engine", "SteamEngine", {0, 0, 0}, white, train);
    // Three axles 1.6 apart, given in the train's own space, so they follow its place and heading.
    for (float z : {-1.9f, -0.3f, 1.3f}) {
        Model(world, "DriveWheels", "SteamEngineDriveWheels", {0, 0.72f, z}, white, train);
    }
    Model(world, "LeadingWheels", "SteamEngineLeadingWheels", {0, 0.42f, 3.4f}, white, train);
    Material lamp = Plain({1.0f, 0.95f, 0.7f, 1.0f});
    // The same glowing material serves the headlight and, further down, the orbiting spark.
    lamp.emission = {0.9f, 0.85f, 0.5f, 1.0f};
    Shape(world, "Headlight", "sphere", {0, 2.55f, 4.85f}, {0.5f, 0.5f, 0.2f}, lamp, train);

    // Trees of three kinds on the hills, a signal box and the monster.
    const char* kinds[] = {"PineTree", "OakTree", "BirchTree"};
    // The layout is arithmetic, not random, so every run draws the same picture. Trees run from z
    // = -40 to about 245, taking kinds in turn.
    for (int i = 0; i < 40; ++i) {
        float z = -40.0f + i * 7.3f;
        // Even trees go left and odd ones right, from 14 to just under 44 units out, which keeps
        // them off the track. For i = 3: 41.1 wraps to 11.1, so x = 25.1, at z = -18.1.
        float x = (i % 2 ? 1.0f : -1.0f) * (14.0f + std::fmod(i * 13.7f, 30.0f));
        float y = terrain->SampleHeight({x, 0.0f, z});
        GameObject* tree = Model(world, "Tree", kinds[i % 3], {x, y, z}, white);
        // Four sizes in turn, from 1.0 to 1.3, so neighbours of one kind do not look alike.
        tree->transform().SetLocalScale(Vector3(1.0f + 0.1f * (i % 4)));
    }
    Material bricks = Plain({0.6f, 0.3f, 0.22f, 1.0f});
    bricks.texture = "bricks";
    bricks.patternColor = {0.82f, 0.8f, 0.75f, 1.0f};
    // Its centre is at half its height of 3, which puts the base at 0, the height of the flattened
    // ground.
    Shape(world, "SignalBox", "cube", {8.0f, 1.5f, 22.0f}, {3.0f, 3.0f, 4.0f}, bricks);
    Material monsterSkin = Plain({0.3f, 0.55f, 0.3f, 1.0f});
    monsterSkin.texture = "checker";
    monsterSkin.patternColor = {0.2f, 0.38f, 0.2f, 1.0f};
    GameObject* monster =
        Shape(world, "Monster", "capsule", {-14.0f, 0.0f, 40.0f}, {5.0f, 7.0f, 5.0f}, monsterSkin);
    // Replaces the height of 0 given above. The lift of 7 matches the capsule's vertical scale, so
    // that it stands on the hill instead of sinking in; change the two together.
    monster->transform().SetPosition(
        {-14.0f, terrain->SampleHeight({-14.0f, 0, 40.0f}) + 7.0f, 40.0f});
    Material eyes = Plain({1.0f, 0.2f, 0.1f, 1.0f});
    eyes.emission = {1.0f, 0.2f, 0.05f, 1.0f};
    // Keeps the eyes equally bright by day and by night, whatever the sun does.
    eyes.unlit = true;
    for (float side : {-1.0f, 1.0f}) {
        // In the monster's scaled space: 0.18 becomes 0.9 to each side, 0.7 becomes 4.9 above its
        // middle and -0.42 becomes 2.1 towards the camera. The eyes' own size is stretched in the
        // same way, to 0.6 by 0.56 by 0.4.
        Shape(world, "Eye", "sphere", {side * 0.18f, 0.7f, -0.42f}, {0.12f, 0.08f, 0.08f}, eyes,
              monster);
    }

    // Effects: smoke from the chimney, an explosion by the monster, a glowing orbiting spark.
    GameObject* smoke = world.CreateGameObject("Smoke", &train->transform());
    smoke->transform().SetLocalPosition({0, 4.6f, 4.05f});
    // A positive pitch tilts forward down, as for the sun, so -90 points the object's forward axis
    // straight up.
    smoke->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    smoke->AddComponent<engine::SmokePlume>();
    engine::GameObject* blast = engine::ParticleBurst::Spawn(
        "Explosion", {-9.0f, terrain->SampleHeight({-9.0f, 0, 34.0f}) + 2.0f, 34.0f});
    // Spawn may return null; the scene then goes on without the explosion.
    if (blast) blast->GetComponent<engine::ParticleBurst>()->lifetime = 3.0f;
    // This position is the centre of the orbit: at the default radius the spark travels between x
    // = 1 and 7 and between heights 2.1 and 3.9.
    GameObject* spark = Shape(world, "Spark", "sphere", {4.0f, 3.0f, -2.0f}, Vector3(0.3f), lamp);
    spark->AddComponent<ClientDemoOrbit>();
    auto* trail = spark->AddComponent<engine::TrailRenderer>();
    // At the orbit's 120 degrees a second, 0.6 seconds of trail covers 72 degrees, a fifth of the
    // circle.
    trail->time = 0.6f;
    trail->width = 0.25f;
    trail->startColor = {1.0f, 0.8f, 0.3f, 1.0f};
    // Alpha 0 lets the tail fade out instead of ending in a hard edge.
    trail->endColor = {1.0f, 0.3f, 0.1f, 0.0f};

    engine::SceneLoader loader(world);
    auto hud = loader.LoadSceneText(kHud, "client demo HUD");
    if (!hud) return engine::Error{hud.error()};
    // Loading and activating are separate steps, so text that fails to load returns above and
    // never reaches this one.
    world.ActivateLoaded(hud.value());
    return {};
}

namespace {
// The variable is there only for its initializer, which registers the command as the program
// starts; nothing reads it.
[[maybe_unused]] const bool kDemoCommand = engine::RegisterScenarioCommand(
    "render.demo", [](const engine::ScenarioArgs& args) -> engine::Result<void> {
        // No argument means day. One argument must be exactly "day" or "night", so "Night" or "day
        // night" gets the usage text and builds nothing.
        if (args.size() > 1 || (args.size() == 1 && args[0] != "day" && args[0] != "night")) {
            return engine::Error{"usage: render.demo [day|night]"};
        }
        // The world is looked up when the command runs, not when it is registered.
        return BuildClientDemoScene(engine::World::current(),
                                    args.size() == 1 && args[0] == "night");
    });
}  // namespace

}  // namespace client
