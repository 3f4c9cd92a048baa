// A hitscan gun on the player's weapon object: bursts of shots along the camera's view with
// spread, a magazine reloaded with R, impact marks, muzzle flashes and a camera shake. It is
// armed when the scene starts, schedules a shot-reset only when none is pending and always
// writes its label, in bullets.
#pragma once

#include "game/weapons/HitscanGunBase.h"

namespace game {

class Gun : public HitscanGunBase {
public:
    // A shot-reset may be scheduled: false exactly while one is pending.
    bool allowInvoke = true;

    void ShotReset();
    void ReloadingFinished();

    void Start() override;
    void Update() override;

private:
    void ScheduleShotReset() override;
    const char* ReloadCompletion() const override { return "ReloadingFinished"; }
};

}  // namespace game
