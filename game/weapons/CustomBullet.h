// A bouncing projectile that explodes after too many contacts, on touching an enemy, or when
// its lifetime runs out; the explosion pushes the bodies around it.
#pragma once

#include "game/weapons/BouncingBulletBase.h"

namespace game {

class CustomBullet : public BouncingBulletBase {
public:
    float explosionForce = 0.0f;

private:
    bool ReachedCollisionLimit() const override { return collisions > maxCollisions; }
    void Burst() override;
};

}  // namespace game
