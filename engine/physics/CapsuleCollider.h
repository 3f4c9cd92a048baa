// A capsule (a cylinder with round ends) along one of the object's axes.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center) { SetShapeField(mCenter, center); }
    float radius() const { return mRadius; }
    void SetRadius(float radius) { SetShapeField(mRadius, radius); }
    float height() const { return mHeight; }  // end to end
    void SetHeight(float height) { SetShapeField(mHeight, height); }
    int direction() const { return mDirection; }  // 0 x, 1 y, 2 z
    void SetDirection(int direction) { SetShapeField(mDirection, direction); }

    ColliderShape shape() const override;

private:
    Vector3 mCenter{0.0f};
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
};

}  // namespace engine
