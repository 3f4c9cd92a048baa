// An arrow of the kit's bow: flies under gravity, sticks in what it strikes, pushes a loose
// body, and removes itself after its lifetime.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fpskit {

class WeaponBehavior;

class ArrowObject : public engine::Component {
public:
    // Downward pull, units per second squared.
    float gravity = 9.81f;
    // Seconds from launch until the arrow removes itself.
    float lifetime = 8.0f;
    // Push given to a struck body.
    float force = 20.0f;
    // Set once it has struck something (by the code).
    bool stuck = false;

    void Launch(const engine::Vector3& velocity, int layerMask, WeaponBehavior* shooter);
    engine::Vector3 velocity() const { return mVelocity; }
    // The bow that shot it (null once that is gone).
    WeaponBehavior* shooter() const { return mShooter.get(); }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 mVelocity{0.0f};
    int mMask = -1;
    bool mLaunched = false;
    engine::Ref<WeaponBehavior> mShooter;
};

}  // namespace fpskit
