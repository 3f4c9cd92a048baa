// A ball around a point of the object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center) { SetShapeField(mCenter, center); }
    float radius() const { return mRadius; }
    void SetRadius(float radius) { SetShapeField(mRadius, radius); }

    ColliderShape shape() const override;

private:
    Vector3 mCenter{0.0f};
    float mRadius = 0.5f;
};

}  // namespace engine
