// A simulated body: mass, drag, gravity, forces; it moves its object and the colliders under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

namespace engine {

namespace detail {
struct PhysicsProxy;
class PhysicsWorldImpl;
}  // namespace detail

class Rigidbody : public Component {
public:
    // Settings; changes reach the simulation before the next step (or the next call below).
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second: v *= 1 - drag * dt each step
    float angularDrag = 0.05f;  // the same for the turning rate
    bool useGravity = true;
    bool isKinematic = false;   // moved by its transform or MovePosition, not by forces
    bool freezeRotation = false;
    int constraints = kFreezeNone;  // RigidbodyConstraints bits
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);
    // The body's pose in the simulation (its object's until it has been simulated).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body (and its object).
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    // Kinematic bodies travel there during the next step, pushing what is in the way;
    // others are placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& r);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, falling off linearly to nothing at `radius` (measured to the
    // nearest point of the body's colliders; radius 0 means no fall-off). A non-zero
    // `upwardsModifier` aims the push from that far below the centre, lifting the body.
    void AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point, turning included.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorldImpl;
    // Brings the simulated body in line with the settings above; false when not simulated.
    bool Sync() const;

    detail::PhysicsProxy* mProxy = nullptr;
    // Kept while the body is not simulated (inactive object, before OnEnable).
    Vector3 mVelocity{0.0f};
    Vector3 mAngularVelocity{0.0f};
    bool mHasMovePosition = false;
    bool mHasMoveRotation = false;
    Vector3 mMovePosition{0.0f};
    Quaternion mMoveRotation{1, 0, 0, 0};
    // What the simulated body was last set up with.
    float mBuiltMass = -1.0f, mBuiltDrag = -1.0f, mBuiltAngularDrag = -1.0f;
    bool mBuiltGravity = true, mBuiltKinematic = false;
    int mBuiltAxes = -1;
    CollisionDetectionMode mBuiltDetection = CollisionDetectionMode::Discrete;
    float mBuiltStep = 0.0f;
};

}  // namespace engine
