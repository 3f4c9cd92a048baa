// The sun.
#include "engine/graphics/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

// Registers a light's fields by name and keeps enabled lights listed in their world's
// SceneGraphics. OnEnable() adds the light and OnDisable() removes it, both doing nothing when
// that system is absent, while sun() searches the list of the current SceneGraphics.
IRONWAY_COMPONENT(Light) {
    r.field("color", &Light::color);
    r.field("intensity", &Light::intensity);
    r.property<std::string>(
        "type", [](const Light& l) { return l.type; },
        [](Light& l, const std::string& type) {
            // Refused before the assignment, so the old type stays; directional() would count any
            // unknown word as a directional light.
            if (type != "Directional" && type != "Point" && type != "Spot") {
                throw FieldError("unknown light type \"" + type + "\" (Directional, Point, Spot)");
            }
            l.type = type;
        });
    r.field("range", &Light::range);
    r.field("spotAngle", &Light::spotAngle);
}

Light* Light::sun() {
    SceneGraphics* g = SceneGraphics::current();
    return g ? g->lights.FindFirst([](Light& l) { return l.directional(); }) : nullptr;
}

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->lights.Add(this);
}

void Light::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->lights.Remove(this);
}

}  // namespace engine
