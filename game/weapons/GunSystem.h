// The second hitscan gun: Gun's design, armed when created, with every shot scheduling its
// own reset and the label, when there is one, counting trigger pulls rather than bullets.
#pragma once

#include "game/weapons/HitscanGunBase.h"

namespace game {

class GunSystem : public HitscanGunBase {
public:
    void ResetShot();
    void ReloadFinished();

    void Awake() override;
    void Update() override;

private:
    void ScheduleShotReset() override;
    const char* ReloadCompletion() const override { return "ReloadFinished"; }
};

}  // namespace game
