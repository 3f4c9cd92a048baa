// The base of every collider: a shape on an object that bodies bump into or triggers sense.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;
namespace detail {
struct PhysicsProxy;
class PhysicsWorldImpl;
}  // namespace detail

class Collider : public Component {
    bool mIsTrigger = false;  // see isTrigger()

public:
    Collider();
    ~Collider() override;

    PhysicMaterial material;

    // A trigger reports what enters it and stops nothing.
    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool trigger) { SetShapeField(mIsTrigger, trigger); }

    // The body this collider moves with: its own object's, or the nearest parent's; null if static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // What the physics world builds (in the collider's frame, before the object's scale).
    virtual ColliderShape shape() const { return {}; }
    // Order of creation: queries list colliders in this order.
    uint32_t id() const { return mId; }
    // Tells the physics that the collider's shape or trigger flag may have changed, so the
    // next step looks at it again. The setters (and fields set by name, from scene files and
    // scenarios) call it themselves; its pose, scale, parent and layer need no call either:
    // its transform tells the physics.
    void FieldsChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A static collider is left alone by the physics until it is told of a change.
    template <class T>
    void SetShapeField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        FieldsChanged();
    }

private:
    friend class detail::PhysicsWorldImpl;
    uint32_t mId;
    detail::PhysicsProxy* mProxy = nullptr;
    int mChild = 0;             // index in the proxy's colliders
    ColliderShape mBuiltShape;  // what the proxy was built from
    Vector3 mBuiltScale{1.0f};
    Vector3 mBuiltLocalPosition{0.0f};  // pose relative to the body (compound children)
    Quaternion mBuiltLocalRotation{1, 0, 0, 0};
    Transform* mBuiltParent = nullptr;
    bool mBuiltTrigger = false;
    bool mPending = false;  // enabled, waiting to be built
    // The pose versions of its transform and of its body's for which the last rebuild check
    // found the built scale and place still right: unchanged, they need no second look.
    uint64_t mCheckedPose = 0;
    uint64_t mCheckedBodyPose = 0;
};

}  // namespace engine
