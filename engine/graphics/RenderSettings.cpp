// The scene's lighting and sky.
#include "engine/graphics/RenderSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

// Answers what ambient light and sky apply now, with built-in values when the scene gives none.
// Enabled components enter the world's SceneGraphics list, current() takes the first live one, and
// the static getters read from it. SetSkybox changes only the name; the sky is looked up again on
// each query.
IRONWAY_COMPONENT(RenderSettings) {
    r.field("ambientLight", &RenderSettings::ambientLight);
    r.field("skybox", &RenderSettings::skybox);
    r.field("skyboxes", &RenderSettings::skyboxes);
    r.field("fog", &RenderSettings::fog);
    r.field("fogColor", &RenderSettings::fogColor);
    r.field("fogStartDistance", &RenderSettings::fogStartDistance);
    r.field("fogEndDistance", &RenderSettings::fogEndDistance);
    r.method("SetSkybox", &RenderSettings::SetSkybox);
}

namespace {
const Color kDefaultAmbient{0.42f, 0.45f, 0.5f, 1.0f};

// Made on first use and kept for the program's life, so FindSkybox can return its address.
const Skybox& BuiltInDay() {
    static const Skybox day = Skybox::Day();
    return day;
}
const Skybox& BuiltInNight() {
    static const Skybox night = Skybox::Night();
    return night;
}
}  // namespace

RenderSettings* RenderSettings::current() {
    SceneGraphics* g = SceneGraphics::current();
    // The test accepts everything, so the component enabled earliest wins.
    return g ? g->renderSettings.FindFirst([](RenderSettings&) { return true; }) : nullptr;
}

const Skybox* RenderSettings::FindSkybox(const std::string& name) const {
    // The scene's own list comes first, so a sky named "Day" there replaces the built-in one. The
    // pointer returned refers into the list and holds only while the list is unchanged.
    for (const Skybox& sky : skyboxes) {
        if (sky.name == name) return &sky;
    }
    if (name == "Day") return &BuiltInDay();
    if (name == "Night") return &BuiltInNight();
    return nullptr;
}

Skybox RenderSettings::activeSkybox() {
    RenderSettings* settings = current();
    if (!settings) return BuiltInDay();
    const Skybox* sky = settings->FindSkybox(settings->skybox);
    // Handed out as a copy, so the caller's sky outlives later changes to the list.
    return sky ? *sky : BuiltInDay();
}

Color RenderSettings::ambient() {
    RenderSettings* settings = current();
    return settings ? settings->ambientLight : kDefaultAmbient;
}

void RenderSettings::SetSkybox(std::string name) {
    if (!FindSkybox(name)) {
        LogError("RenderSettings: no skybox named \"" + name + "\"");
        return;
    }
    skybox = std::move(name);
}

void RenderSettings::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->renderSettings.Add(this);
}

void RenderSettings::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->renderSettings.Remove(this);
}

}  // namespace engine
