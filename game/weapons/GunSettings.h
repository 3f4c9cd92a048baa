// The gun's settings panel: Tab opens it (shooting off, cursor free, view held still) and
// closes it again; its sliders call the gun's setters.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Canvas;
}

namespace game {

class playerMovement;
class ProjectileGun;

class GunSettings : public engine::Component {
public:
    engine::Ref<playerMovement> fpsMovement;
    engine::Ref<ProjectileGun> gun;
    engine::Ref<engine::Canvas> canvas;
    // Whether the panel counts as open; follows a key press 0.1 s later.
    bool active = false;

    void Start() override;
    void Update() override;
    void Switch();
};

}  // namespace game
