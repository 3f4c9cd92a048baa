// The scene's lighting and sky: ambient light, fog, and named skies of which one shows.
// Day and night are two skies; the game switches with SetSkybox("Night").
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Skybox.h"

namespace engine {

class RenderSettings : public Component {
public:
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.0f};
    // The sky that shows, by name, among `skyboxes` (the built-in "Day" and "Night" when the
    // list has no sky of that name).
    std::string skybox = "Day";
    std::vector<Skybox> skyboxes;
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
    float fogStartDistance = 60.0f;
    float fogEndDistance = 400.0f;

    // The first enabled settings of the running world; null if the scene has none.
    static RenderSettings* current();
    // The sky that shows: the current settings' choice, or the built-in day sky.
    static Skybox activeSkybox();
    static Color ambient();

    // Switches the sky; an unknown name logs an error and keeps the current one.
    void SetSkybox(std::string name);
    const Skybox* FindSkybox(const std::string& name) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
