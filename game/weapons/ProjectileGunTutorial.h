// The first, simpler projectile gun: armed when created, no settings panel, an automatic
// reload on an empty trigger, a burst counted up, spread on x and y only, and muzzle flash
// and read-out only when the scene gives them.
#pragma once

#include "game/weapons/ProjectileGunBase.h"

namespace game {

class ProjectileGunTutorial : public ProjectileGunBase {
public:
    // May be unset.
    engine::Ref<engine::Text> ammunitionDisplay;

    void Awake() override;
    void Update() override;

    void MyInput();
    // Counts a burst up: bulletsShot is the shots of the current burst already fired.
    void Shoot();
    void ResetShot();
    void ReloadFinished();

private:
    const char* ReloadCompletion() const override { return "ReloadFinished"; }
};

}  // namespace game
