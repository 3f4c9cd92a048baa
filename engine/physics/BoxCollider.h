// An axis-aligned box in the object's frame.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Keeps a box's centre and full size; its setters go through SetShapeField, which skips equal
// values and reports new ones, and shape() hands over the result.
class BoxCollider : public Collider {
public:
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center) { SetShapeField(mCenter, center); }
    const Vector3& size() const { return mSize; }
    void SetSize(const Vector3& size) { SetShapeField(mSize, size); }

    ColliderShape shape() const override;

private:
    Vector3 mCenter{0.0f};
    Vector3 mSize{1.0f};
};

}  // namespace engine
