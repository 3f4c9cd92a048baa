// The first projectile: it counts its contacts like the custom bullet and explodes on reaching
// the limit (a limit of 0 explodes in the first frame), but its explosion is only an effect
// and pushes nothing.
#pragma once

#include "game/weapons/BouncingBulletBase.h"

namespace game {

class CustomBulletTutorial : public BouncingBulletBase {
private:
    bool ReachedCollisionLimit() const override { return collisions >= maxCollisions; }
    void Burst() override;
};

}  // namespace game
