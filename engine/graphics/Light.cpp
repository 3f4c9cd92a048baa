// The sun.
#include "engine/graphics/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

IRONWAY_COMPONENT(Light) {
    r.field("color", &Light::color);
    r.field("intensity", &Light::intensity);
}

Light* Light::sun() {
    SceneGraphics* g = SceneGraphics::current();
    return g ? g->lights.FindFirst([](Light&) { return true; }) : nullptr;
}

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->lights.Add(this);
}

void Light::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->lights.Remove(this);
}

}  // namespace engine
